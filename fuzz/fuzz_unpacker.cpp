// Arbitrary bytes as a downloaded promotion archive, unpacked into the scratch folder: nothing may
// land outside its folder "P" (checked after every run), and the folder is cleared again.
#include "FuzzFiles.h"

#include <filesystem>

#include "bridge/ZipTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string& dir = fuzz::scratch();
    fuzz::write("archive", data, size);
    ZipTools::getInstance()->unZip(dir + "archive", "", "P");
    for (const auto& item : fs::directory_iterator(dir))
        if (item.path().filename() != "P" && item.path().filename() != "archive") std::abort();
    std::error_code ec;
    fs::remove_all(dir + "P", ec);
    fs::remove(dir + "archive", ec);
    return 0;
}
