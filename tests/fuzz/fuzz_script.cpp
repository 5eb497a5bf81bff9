// The scenario runner's script interpreter, whole: any script runs to an exit status. Waits are
// cut to a few virtual seconds a script so that one input stays quick.
#include "app/Script.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string script, line;
    long long budget = 20000; // virtual milliseconds, and handler runs, a script may ask for
    while (std::getline(in, line)) {
        std::vector<md::script::Argument> args;
        try {
            args = md::script::SplitArguments(line);
        } catch (const std::exception&) {
            // The runner reports such a line itself.
        }
        if (!args.empty() && (args[0].text == "wait" || args[0].text == "tick") && args.size() >= 2) {
            const std::string& count =
                args[0].text == "wait" ? args[1].text : (args.size() >= 3 ? args[2].text : "1");
            long long n = 0;
            try {
                n = std::stoll(count);
            } catch (...) {
                n = 0;
            }
            if (n > budget) continue;
            budget -= std::max(0LL, n);
        }
        script += line;
        script += '\n';
    }
    md::Game game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
    game.Start();
    std::ostringstream out, err;
    std::istringstream scriptIn(script);
    md::script::Runner runner(game, out, err);
    const int status = runner.Run(scriptIn);
    if (status < 0 || status > 2) std::abort();
    return 0;
}
