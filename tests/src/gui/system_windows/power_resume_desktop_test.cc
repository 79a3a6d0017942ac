// Waking up from sleep in the program signed in at the stand-in: on a private
// system bus the test owns logind's name and sends its PrepareForSleep(false)
// as logind does after a resume; the program then asks the service for its
// contact details, connects push again and runs a full sync.
#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

class PowerResumeDesktopTest : public SignInDesktopTest {
 protected:
  void SetUp() override {
    SignInDesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!testsupport::HaveTool("dbus-daemon")) GTEST_SKIP() << "dbus-daemon is not available";
    const std::string socket = root_ + "/system_bus";
    const std::string config = root_ + "/system_bus.conf";
    ASSERT_TRUE(nbase::WriteFileAtomically(
        config,
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>system</type>\n"
        "  <listen>unix:path=" +
            socket +
            "</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow user=\"*\"/>\n"
            "    <allow own=\"*\"/>\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "  </policy>\n"
            "</busconfig>\n"));
    bus_pid_ = testsupport::SpawnTool(
        {"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile"});
    ASSERT_GT(bus_pid_, 0);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket); }));
    bus_address_ = "unix:path=" + socket;
    // Inherited by the programs started from now on.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", bus_address_.c_str(), 1);
  }
  void TearDown() override {
    SignInDesktopTest::TearDown();
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (logind_) g_object_unref(logind_);
    if (bus_pid_ > 0) {
      kill(bus_pid_, SIGTERM);
      waitpid(bus_pid_, nullptr, 0);
    }
  }
  // Connects as logind: its name owned on the private bus.
  bool ConnectAsLogind() {
    GError* error = nullptr;
    logind_ = g_dbus_connection_new_for_address_sync(
        bus_address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!logind_) {
      ADD_FAILURE() << error->message;
      g_error_free(error);
      return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        logind_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.login1", 4u), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!reply) {
      ADD_FAILURE() << error->message;
      g_error_free(error);
      return false;
    }
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    return result == 1;  // the primary owner
  }
  bool SendPrepareForSleep(bool going_to_sleep) {
    GError* error = nullptr;
    const bool sent =
        g_dbus_connection_emit_signal(
            logind_, nullptr, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
            "PrepareForSleep", g_variant_new("(b)", going_to_sleep ? TRUE : FALSE), &error) &&
        g_dbus_connection_flush_sync(logind_, nullptr, &error);
    if (!sent) {
      ADD_FAILURE() << error->message;
      g_error_free(error);
    }
    return sent;
  }
  // Requests the stand-in answered for |path|.
  int Served(const std::string& path) {
    return CountOccurrences(Control("/_standin/requests", "{}"), "\"" + path);
  }

  pid_t bus_pid_ = -1;
  std::string bus_address_;
  GDBusConnection* logind_ = nullptr;
};

TEST_F(PowerResumeDesktopTest, AResumeChecksTheServiceReconnectsPushAndSyncs) {
  ASSERT_TRUE(ConnectAsLogind());
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  // Push connects on its own thread after the sign-in's sync: under load the
  // sync can finish first.
  ASSERT_TRUE(WaitFor([&] { return PushRegistrations() > 0; }))
      << "push connected after the sign-in\n"
      << a_.Log();
  const int contact = Served("/api/v1/contact_us");
  const int teams = Served("/api/v1/teams");
  const int registrations = PushRegistrations();

  ASSERT_TRUE(SendPrepareForSleep(false));
  EXPECT_TRUE(WaitFor([&] { return Served("/api/v1/contact_us") > contact; })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return PushRegistrations() > registrations; })) << a_.Log();
  EXPECT_TRUE(WaitFor([&] { return Served("/api/v1/teams") > teams; })) << "a full sync";
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
