#pragma once
// The work of the .xls reader process: FreeXL opens the file and the cells asked for are
// written out as frames (XlsFrames.h). FreeXL is not safe on damaged files, so this runs only
// in the reader process (and in-process in the fuzz target, which exists to find such faults).
#include "XlsFrames.h"

#include <functional>
#include <string>
#include <string_view>

namespace XlsCells {

// Takes the stream piece by piece; false when nobody reads it any more.
using Sink = std::function<bool(std::string_view)>;

// Reads the workbook at `path` as `request` asks. The stream always ends with an End or a
// Refusal record, unless the sink gave up.
void read(const char* path, const XlsFrames::Request& request, const Sink& sink);

// The whole stream at once, for a read in this process (benchmarks, fuzzing, seed corpora).
std::string readAll(const char* path, const XlsFrames::Request& request);

// Reads the reader's command line (XlsFrames.h); false on anything it does not know.
bool parseArguments(int argc, const char* const* argv, XlsFrames::Request& request, const char** path);

} // namespace XlsCells
