#pragma once
// "SMS services" or "CTI services": the server (an IPv4 address or a host
// name), port and command of the SMS gateway or of the CTI server. OK checks
// the changed fields, then writes them, stopping at a failed setter; Cancel
// writes nothing.
#include <optional>

#include "ip/IpClientServiceRecords.h"
#include "kit/RecordDialog.h"

class CSmsServ : public CRecordDialog {
 public:
  static constexpr int kServerLabel = 1206;
  static constexpr int kServerEdit = 1127;
  static constexpr int kPortLabel = 1169;
  static constexpr int kPortEdit = 1330;
  static constexpr int kCommandLabel = 1207;
  static constexpr int kCommandEdit = 1128;

  enum class Service { Sms, Cti };

  explicit CSmsServ(Service service, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return serverChanged_ || portChanged_ || commandChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  const ServiceServerRec& Server() const;

  Service service_;
  bool initialising_ = false;
  bool serverChanged_ = false;
  bool portChanged_ = false;
  bool commandChanged_ = false;
  std::optional<ServerAddress> server_;  // validated; nothing for an empty field
};
