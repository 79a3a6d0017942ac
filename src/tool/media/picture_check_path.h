// Where the picture check's program is (src/picturecheck).
#pragma once

namespace zettrapad {

// Its file name, in the companions' folder or beside the program.
inline constexpr char kPictureCheckName[] = "picturecheck";

// Where the build made it: the tests' programs run from folders of their own.
// Empty where the build named none.
const char* PictureCheckBuildPath();

}  // namespace zettrapad
