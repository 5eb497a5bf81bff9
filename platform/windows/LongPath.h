// Paths for the Windows file calls.
#pragma once

#include <filesystem>
#include <string>

namespace md::platform::windows {

// The path for a Windows file call: as it is when short, else absolute with the \\?\ prefix,
// which lifts the 260-character limit of a path.
std::wstring LongPath(const std::filesystem::path& path);

} // namespace md::platform::windows
