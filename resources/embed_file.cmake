# Writes a C++ source holding the bytes of INPUT as the body of
# zettrapad::GetSkinArchive, or of zettrapad::<NAMESPACE>::GetSetupSkinArchive
# when NAMESPACE is given (the setup programs' skins). Run with cmake -P.
set(_ns "zettrapad")
set(_function "GetSkinArchive")
set(_include "#include \"resources/skin_archive.h\"\n")
if(NAMESPACE)
  set(_ns "zettrapad::${NAMESPACE}")
  set(_function "GetSetupSkinArchive")
  set(_include "#include <string_view>\n")
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
  "// Generated from the skin archive; do not edit.\n"
  "${_include}\n"
  "namespace ${_ns} {\nnamespace {\n"
  "alignas(16) const unsigned char kSkin[] = {\n${bytes}\n};\n"
  "}  // namespace\n\n"
  "std::string_view ${_function}() {\n"
  "  return std::string_view(reinterpret_cast<const char*>(kSkin), ${size});\n}\n\n"
  "}  // namespace ${_ns}\n")
