#pragma once

#include "LevelReport.h"

#include <cstdio>
#include <string>

// The files of a run: the CSV asked for with --csv, and the report folder of --report (the same
// CSV as "results.csv", the levels as "results.json", and "index.html" with the charts the
// report script draws from them). A whole run and the merge of its shards write them alike.
class ReportFiles {
public:
    // The chart script (tools/simreport), beside the simulator in the build tree and installed.
    static const char* const kScriptName;

    ReportFiles(std::string csvFile, std::string reportDir);
    ~ReportFiles();
    ReportFiles(const ReportFiles&) = delete;
    ReportFiles& operator=(const ReportFiles&) = delete;

    // Creates the files; false (with one line on stderr) when one cannot be written.
    bool open();
    // Appends one level.
    void add(const LevelReport& level);
    // Closes the files and draws the charts; false (said on stderr) when a file could not be
    // finished or the charts could not be drawn.
    bool finish();

private:
    bool drawCharts() const;

    std::string _csvFile, _reportDir;
    std::FILE* _csv = nullptr;
    std::FILE* _reportCsv = nullptr;
    std::string _json;
};
