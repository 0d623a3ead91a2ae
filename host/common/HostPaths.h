#pragma once

#include <string>

// Where a host finds what it was shipped with.
class HostPaths {
public:
    // The generated asset tree nearest the running executable: the build tree keeps it at
    // <build>/assets with the hosts in <build>/host/<name>; an installed copy keeps it beside or
    // above the executable. Empty when there is none.
    static std::string findAssetsNearExecutable();
};
