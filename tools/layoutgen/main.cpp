// layoutgen: checks the layout and particle sources of content/ and writes them into the asset tree.
//   layoutgen --layouts DIR --particles DIR --out DIR [--stamp FILE]
// Exit code 0 when everything was written, 1 when a source is wrong (every problem is listed), 2 for
// a bad command line.
#include "LayoutGenerator.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    if (argc % 2 == 0 || !args.count("--layouts") || !args.count("--particles") || !args.count("--out")) {
        std::fprintf(stderr, "usage: layoutgen --layouts DIR --particles DIR --out DIR [--stamp FILE]\n");
        return 2;
    }
    LayoutGenerator generator(args["--layouts"], args["--particles"]);
    if (!generator.load() || !generator.write(args["--out"])) {
        for (const std::string& e : generator.errors())
            std::fprintf(stderr, "layoutgen: error: %s\n", e.c_str());
        std::fprintf(stderr, "layoutgen: %zu error(s), nothing usable was written\n",
                     generator.errors().size());
        return 1;
    }
    std::printf("layoutgen: %zu layout(s), %zu particle file(s)\n", generator.layouts().size(),
                generator.particles().size());
    if (args.count("--stamp")) std::ofstream(args["--stamp"]) << "ok\n";
    return 0;
}
