#pragma once
// The program's HTTP client: Qt Network on a worker thread of its own, while
// the user interface thread waits for it under the wait cursor and handles
// nothing meanwhile (no input, no poll tick, no link message: they queue up
// as the user interface thread is not running its loop). The request's own
// limits bound the wait. The system's proxy is used, stripped of any
// credentials; redirections are not followed and no credentials are offered.
#include "platform/HttpGet.h"

namespace platform {

class QtHttpClient : public HttpClient {
 public:
  HttpResponse Get(const HttpRequest& request) override;
};

}  // namespace platform
