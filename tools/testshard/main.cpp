// qm-testshard: the demo and test server of the Quillmoor client. Runs until it is killed.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tools/testshard/test_shard.h"

namespace {

// Printed for --help only. The options are parsed by hand in main and the control commands are
// handed as whole lines to TestShard::Command, so a change in either place has to be repeated in
// this text.
void Usage() {
    std::puts(
        "usage: qm-testshard [options]\n"
        "  --data DIR           the qm-mkdata directory whose facet 0 is the world\n"
        "  --accounts FILE      accounts, one \"name:password[:char,char...]\" a line\n"
        "  --open               any account and password are accepted\n"
        "  --port N             the login server's port (default 2593; 0: any free port)\n"
        "  --ping-port N        the UDP echo's port (default 12000; 0: none)\n"
        "  --scenario NAME[:V]  deny:V, empty-list, game-error:V, drop-after-login,\n"
        "                       drop-after-select, drop-after-game-login, drop-after-play,\n"
        "                       garbage, huge-length, stall, delete-refused:V,\n"
        "                       play-error:V\n"
        "  --client-config FILE writes the LoginServer and key lines a client needs\n"
        "  --control FILE       runs each line added to FILE as a command for the players in\n"
        "                       the world: garbage, huge-length, cut, stall[:SECONDS], logout,\n"
        "                       season:N, light:N, buff:TYPE[:SECONDS], unbuff:TYPE,\n"
        "                       scenario:NAME[:V] (for the logins from then on)\n"
        "Without --accounts and --open, the account \"demo\" with password \"demo\" is known.");
}

// The lines added to the control file since the last look, each run as a command.
class ControlFile {
public:
    // An empty path, the case without --control, turns Run into a no-op.
    explicit ControlFile(std::string path) : path_(std::move(path)) {}
    void Run(testshard::TestShard& shard) {
        if (path_.empty())
            return;
        // Opened anew at each look, so the file may be created after the shard has started. Binary
        // mode keeps the characters counted below equal to bytes in the file, which the seek
        // depends on.
        std::ifstream in(path_, std::ios::binary);
        if (!in)
            return;
        in.seekg(static_cast<std::streamoff>(read_));
        std::string text(std::istreambuf_iterator<char>(in), {});
        // Only whole lines: the writer may be half way through one.
        const size_t end = text.rfind('\n');
        if (end == std::string::npos)
            return;
        // Moves past the last newline only, so an unfinished line is read again at the next look.
        // With "logout\nsta" the newline is at 6, read_ grows by 7 and the next look starts at
        // "sta".
        read_ += end + 1;
        size_t at = 0;
        // A newline stands at end, so each find up to there succeeds, and at becomes end + 1 after
        // the last whole line, which stops the loop.
        while (at <= end) {
            const size_t next = text.find('\n', at);
            std::string line = text.substr(at, next - at);
            at = next + 1;
            // Lines written with CR LF endings lose the CR here, or the command would not match;
            // blank lines are skipped without a message.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && !shard.Command(line))
                std::fprintf(stderr, "qm-testshard: unknown command %s\n", line.c_str());
        }
    }

private:
    std::string path_;
    // Bytes already run, counted from the start of the file and just after a newline. It never
    // goes back, so commands have to be appended rather than written over old ones.
    size_t read_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testshard::ShardOptions options;
    options.keys = testshard::DefaultShardKeys();
    std::string clientConfig;
    std::string control;
    bool accountsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch and ends as an unknown
        // option.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            Usage();
            return 0;
        } else if (arg == "--open") {
            options.open = true;
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--port" && hasValue) {
            options.loginPort = static_cast<uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--ping-port" && hasValue) {
            options.pingPort = static_cast<uint16_t>(std::atoi(argv[++i]));
            // Port 0 switches the echo off instead of asking for a free port, as 0 does for the
            // login server.
            options.ping = options.pingPort != 0;
        } else if (arg == "--control" && hasValue) {
            control = argv[++i];
        } else if (arg == "--client-config" && hasValue) {
            clientConfig = argv[++i];
        } else if (arg == "--accounts" && hasValue) {
            std::ifstream in(argv[++i]);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            std::string error;
            // The iterators read the buffer directly and leave the stream's state alone, so a
            // readable but empty file is still good() and goes on to ParseAccounts; a file that
            // did not open has failed and stops here.
            if (!in.good() && text.empty()) {
                std::fprintf(stderr, "qm-testshard: cannot read %s\n", argv[i]);
                return 2;
            }
            if (!testshard::ParseAccounts(text, options.accounts, error)) {
                std::fprintf(stderr, "qm-testshard: %s: %s\n", argv[i], error.c_str());
                return 2;
            }
            accountsGiven = true;
        } else if (arg == "--scenario" && hasValue) {
            bool ok = false;
            // Fills in the scenario's value and ok through its reference arguments, besides
            // returning the scenario itself.
            options.scenario = testshard::ParseScenario(argv[++i], options.scenarioValue, ok);
            if (!ok) {
                std::fprintf(stderr, "qm-testshard: unknown scenario %s\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "qm-testshard: unknown option %s (--help lists them)\n",
                         arg.c_str());
            return 2;
        }
    }
    // The demo account stands in only when neither option was given, so an accounts file is used
    // exactly as written.
    if (!accountsGiven && !options.open)
        options.accounts["demo"] = {"demo", {"Bram", "Cora"}};
    testshard::TestShard shard(options);
    if (!shard.Listening()) {
        std::fprintf(stderr, "qm-testshard: cannot listen on 127.0.0.1:%u\n",
                     unsigned{options.loginPort});
        return 1;
    }
    // Written once the shard listens, because with --port 0 the real port is known only from
    // shard.LoginPort(). The lines go to a .tmp file that is then renamed, so a program waiting
    // for the file does not read it half written.
    if (!clientConfig.empty()) {
        std::ofstream out(clientConfig + ".tmp");
        out << testshard::ClientConfigLines(options.keys, shard.LoginPort());
        out.close();
        std::rename((clientConfig + ".tmp").c_str(), clientConfig.c_str());
    }
    std::printf("qm-testshard: login server on 127.0.0.1:%u\n", unsigned{shard.LoginPort()});
    // Output to a pipe is buffered in blocks and the loop below never ends, so without the flush a
    // waiting script might not see this line.
    std::fflush(stdout);
    ControlFile commands(control);
    for (;;) {
        // Commands run on the same thread as Poll and just before it, so they never interrupt its
        // work. The 2 ms pause keeps the loop from taking a whole processor core.
        commands.Run(shard);
        shard.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
