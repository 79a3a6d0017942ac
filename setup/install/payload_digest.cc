// The payload's digest, the one part of the installer that changes with every
// build of the payload: in a file of its own, so that only this file compiles
// again and the compiler cache serves install_app.cc.
namespace zettrapad::install {

extern const char kPayloadSha256[];
const char kPayloadSha256[] = ZP_SETUP_PAYLOAD_SHA256;

}  // namespace zettrapad::install
