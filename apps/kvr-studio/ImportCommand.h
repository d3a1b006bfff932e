#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// kvr-studio --import LIST.csv --pictures DIR [--recordings DIR] --out FILE.dat
// [--skip-missing] [--base FILE.dat]: the word list made into a container.
// Returns the exit code: 0 done, 1 a row or a file that cannot be taken
// (nothing written), 2 bad options, 3 the written container lacks something,
// 130 cancelled by SIGINT (nothing written). Progress, a line a second with
// the time left, goes to `err`; the report to `out`. Each row's picture and
// recording are written as they are made, so the memory does not grow with
// the list.
int RunImport(const std::vector<std::string>& args, const std::filesystem::path& defaultBase,
              std::ostream& out, std::ostream& err);
