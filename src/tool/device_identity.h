// Which machine, installation and system the program runs on, and fresh ids.
//
// The device id mixes the machine id (/etc/machine-id) with a UUID that the
// program creates once in its data folder ("program_uuid.txt"), so it is stable
// for one machine and one user. The API client sends the device id, the device
// name and the OS name in its headers.
//
// DeviceIdentity reads its sources from IdentitySources, so tests can point it
// at fake files. The free functions below use one process-wide instance, set up
// by ConfigureDeviceIdentity at start-up. Each cache is filled once under a
// once-only guard; every function may be called from any thread. Nothing here
// reports an error: unreadable sources give the documented fallbacks.
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace zettrapad {

struct IdentitySources {
  // First line is the machine id; an unreadable file means "unknown_device_id".
  std::string machine_id_path = "/etc/machine-id";
  // PRETTY_NAME names the system; without it, uname's system name and release.
  std::string os_release_path = "/etc/os-release";
  // Per-user data folder ending with '/'; empty means no UUID file is kept.
  std::string data_folder;
  // Computer name; empty function means gethostname. An empty answer means none.
  std::function<std::string()> host_name;
};

class DeviceIdentity {
 public:
  explicit DeviceIdentity(IdentitySources sources);
  DeviceIdentity(const DeviceIdentity&) = delete;
  DeviceIdentity& operator=(const DeviceIdentity&) = delete;

  // 32 lower-case hex digits: MD5 of machine id, '_' and the UUID file's UUID. Cached.
  std::string GetDeviceId();
  // Base64 of the UTF-8 computer name; empty when there is none. Not cached.
  std::string GetDeviceName();
  // The system's name; "linux unknown" when nothing names it. Cached.
  std::string GetOsName();
  // LoadOrCreateProgramUuid, once per instance.
  std::u16string GetProgramUuid();
  // The first line of the UUID file (a trailing CR removed). An empty or missing
  // line is replaced by a new UUID written to the file; if that write fails the
  // new UUID is still returned.
  std::u16string LoadOrCreateProgramUuid();

 private:
  const IdentitySources sources_;
  // Two first calls must not each create a UUID file of their own.
  std::mutex uuid_file_mutex_;
  std::once_flag device_id_once_;
  std::string device_id_;
  std::once_flag os_name_once_;
  std::string os_name_;
  std::once_flag program_uuid_once_;
  std::u16string program_uuid_;
};

// Sets the sources of the process-wide instance; only before its first use
// (start-up, before worker threads). False when the instance already exists.
bool ConfigureDeviceIdentity(IdentitySources sources);
DeviceIdentity& GetDeviceIdentity();

inline std::string GetDeviceId() { return GetDeviceIdentity().GetDeviceId(); }
inline std::string GetDeviceName() { return GetDeviceIdentity().GetDeviceName(); }
inline std::string GetOsName() { return GetDeviceIdentity().GetOsName(); }
inline std::u16string GetProgramUuid() { return GetDeviceIdentity().GetProgramUuid(); }
inline std::u16string LoadOrCreateProgramUuid() {
  return GetDeviceIdentity().LoadOrCreateProgramUuid();
}

}  // namespace zettrapad
