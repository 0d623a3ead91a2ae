#pragma once

#include <cstdio>
#include <string>
#include <vector>

// gleamseeker-sim merge [--csv FILE] [--report DIR] FILE...: the CSV files of the shards of one
// run (--shard K/N) put back together. It prints the lines and writes the files that the whole run
// would have (only the summary line differs: there was no one wall time), from the games alone.
class ShardMerge {
public:
    // Runs the merge on the arguments after "merge" (--help prints the usage); returns the exit
    // code: 0, 1 when a level did not load or a game crashed, 2 on bad arguments or files that
    // are not the shards of one run (one line on stderr says which).
    static int run(const std::vector<std::string>& args, std::FILE* out);
    static std::string usage();
};
