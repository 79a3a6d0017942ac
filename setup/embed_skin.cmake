# Writes a C++ source holding the bytes of INPUT as the body of
# zettrapad::<NAMESPACE>::GetSetupSkinArchive. Run with cmake -P.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
  "// Generated from the setup program's skin; do not edit.\n"
  "#include <string_view>\n\n"
  "namespace zettrapad::${NAMESPACE} {\nnamespace {\n"
  "alignas(16) const unsigned char kSkin[] = {\n${bytes}\n};\n"
  "}  // namespace\n\n"
  "std::string_view GetSetupSkinArchive() {\n"
  "  return std::string_view(reinterpret_cast<const char*>(kSkin), ${size});\n}\n\n"
  "}  // namespace zettrapad::${NAMESPACE}\n")
