/*
 * Writes the results of a run to a CSV file, a report folder or both; an empty path leaves that
 * output out. open() creates the CSV files with their header, add() appends each level's rows but
 * gathers its JSON in memory, and finish() closes the CSV files, writes the JSON and runs the
 * chart script on the folder. The calls have to come in that order.
 */
#include "ReportFiles.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

const char* const ReportFiles::kScriptName = "gleamseeker-sim-report";

namespace {

std::FILE* create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) std::fprintf(stderr, "gleamseeker-sim: cannot write \"%s\"\n", path.c_str());
    return file;
}

// A file not asked for counts as closed. The pointer is cleared so the destructor does not close
// it again, and fclose() is where a failed last write shows.
bool close(std::FILE*& file, const std::string& path) {
    if (!file) return true;
    const bool ok = std::fclose(file) == 0;
    file = nullptr;
    if (!ok) std::fprintf(stderr, "gleamseeker-sim: cannot finish \"%s\"\n", path.c_str());
    return ok;
}

// The chart script, installed (and copied in the build tree) beside the simulator.
std::string findScript() {
    std::error_code ec;
    const fs::path script = fs::read_symlink("/proc/self/exe", ec).parent_path() / ReportFiles::kScriptName;
    // ec is tested before is_regular_file() sets it anew; after a failed read_symlink() the path
    // would be the bare name, looked for in the current folder.
    return !ec && fs::is_regular_file(script, ec) ? script.string() : std::string();
}

} // namespace

ReportFiles::ReportFiles(std::string csvFile, std::string reportDir)
    : _csvFile(std::move(csvFile)), _reportDir(std::move(reportDir)) {}

ReportFiles::~ReportFiles() {
    if (_csv) std::fclose(_csv);
    if (_reportCsv) std::fclose(_reportCsv);
}

bool ReportFiles::open() {
    if (!_csvFile.empty() && !(_csv = create(_csvFile))) return false;
    // The folder must exist, as fopen() creates none. If this fails, the destructor closes the
    // first file.
    if (!_reportDir.empty() && !(_reportCsv = create(_reportDir + "/results.csv"))) return false;
    for (std::FILE* file : {_csv, _reportCsv})
        if (file) std::fputs(LevelTally::csvHeader().c_str(), file);
    return true;
}

void ReportFiles::add(const LevelReport& level) {
    const std::string rows = level.csvRows();
    for (std::FILE* file : {_csv, _reportCsv})
        if (file) std::fputs(rows.c_str(), file);
    _json += (_json.empty() ? "\n  " : ",\n  ") + level.json();
}

bool ReportFiles::finish() {
    bool ok = close(_csv, _csvFile);
    if (_reportDir.empty()) return ok;
    // close() stands before ok so that this file is closed even when the first one failed.
    ok = close(_reportCsv, _reportDir + "/results.csv") && ok;
    const std::string jsonPath = _reportDir + "/results.json";
    std::FILE* json = create(jsonPath);
    if (!json) return false;
    std::fprintf(json, "{\"levels\": [%s\n]}\n", _json.c_str());
    return close(json, jsonPath) && ok && drawCharts();
}

bool ReportFiles::drawCharts() const {
    const std::string script = findScript();
    if (script.empty()) {
        std::fprintf(stderr, "gleamseeker-sim: the report script %s was not found; no charts in \"%s\"\n",
                     kScriptName, _reportDir.c_str());
        return false;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Debian's interpreter, which has Debian's matplotlib; the folder is one argument of its
        // own, which no shell reads.
        ::execl("/usr/bin/python3", "python3", script.c_str(), _reportDir.c_str(),
                static_cast<char*>(nullptr));
        // Reached only if execl() failed; _Exit() ends the child without running the parent's
        // cleanup a second time.
        std::_Exit(127);
    }
    int status = 0;
    // Without the pid check a failed fork, -1, would wait for any child.
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::fprintf(stderr, "gleamseeker-sim: the report script %s failed; see its message above\n",
                 script.c_str());
    return false;
}
