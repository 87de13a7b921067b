/*
 * Passes each request to the installed client, a plain pointer that is not owned or deleted here.
 */
#include "platform/HttpGet.h"

namespace platform {

namespace {
HttpClient* currentClient = nullptr;
}  // namespace


void SetHttpClient(HttpClient* client) { currentClient = client; }

HttpResponse HttpGet(const HttpRequest& request) {
  if (!currentClient) {
    HttpResponse response;
    response.failure = kHttpNoClient;
    return response;
  }
  return currentClient->Get(request);
}

}  // namespace platform
