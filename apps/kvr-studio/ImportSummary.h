#pragma once

#include "studio/StudioWork.h"
#include "studio/WordListImport.h"
#include "studio/WorkSaver.h"

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

// What an import did, in Polish, as the command line prints it and the
// window shows it: the rows taken, how the list was read, every row left out
// and why, every recording left to the synthesiser.
QString ImportLines(const studio::ImportReport& report, std::size_t items);

// What a save did: the recordings by whose voice they are, the levels whose
// pictures cannot fill a board, what the written file lacks.
QString SaveLines(const studio::SaveReport& report);

// Both, for the command line, naming the file written.
QString ImportSummary(const std::filesystem::path& out, const studio::StudioWork& work,
                      const studio::ImportReport& imported, const studio::SaveReport& saved);
