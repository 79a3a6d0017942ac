// Accounts, logins and the user record: sign-up, the two logins with the
// device limit, device verification, logout, the two account changes,
// verification codes and the user's settings.
#pragma once

#include <string>

namespace zettrapad::standin {

class StandInServer;

void RegisterAccountEndpoints(StandInServer& server);

// Codes are kept, not sent: the last code sent to |target| (a phone number or
// mailbox address), or empty.
std::string LatestCode(StandInServer& server, const std::string& target);

// Sets the device limit of |user_id|'s account.
bool SetMaxDeviceNum(StandInServer& server, const std::string& user_id, int64_t max_device_num);

// The contact details and client version answer these settings ("version",
// "force", "descriptions", "download_url", "header", "qrcode_url", ...).
bool SetServiceSetting(StandInServer& server, const std::string& key, const std::string& value);

}  // namespace zettrapad::standin
