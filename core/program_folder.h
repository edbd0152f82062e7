#pragma once

#include <QString>

namespace core {

// The program folder and the executable's base name, from the path the
// program was started through. Symbolic links are not followed: a link
// named "ovs" to the program starts that edition in the link's folder.
struct ProgramLocation {
    QString folder;
    QString exeName; // without extension
};
ProgramLocation LocateProgram(const char* argv0);

} // namespace core
