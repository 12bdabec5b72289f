/*
 * Runs the built server and two player programs as separate processes and judges them by exit code
 * and captured output. The fixture prepares a private directory holding the certificate, database,
 * outbox and logs, starts the server on a free port and waits until a client can connect. The
 * players then share that port and directory, and meet only through the server. Teardown stops the
 * server before its files are deleted.
 */
#include "tests/server/ScratchRoot.h"
#include "tests/server/TestClient.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace online::test {
namespace {

// A program of the build run as a process of its own, its output kept in a file.
class Process
{
public:
    // The child sends its output to the file and replaces itself with the program; if that fails
    // it exits with 127, which Wait then returns. The parent only keeps the pid.
    Process(const std::string& program, std::vector<std::string> arguments, const std::filesystem::path& output)
        : m_Output(output)
    {
        const std::string binary = std::string(KELVOR_BINARY_DIR) + "/bin/" + program;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            // Both streams share this one descriptor and therefore one file offset, so their lines
            // follow each other instead of overwriting.
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            // These pointers borrow from binary and arguments, which stay alive until execv; execv
            // also needs the closing null pointer.
            std::vector<char*> argv { const_cast<char*>(binary.c_str()) };
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
    }
    // Two copies would each kill and reap the same pid.
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { Kill(); }

    // Does nothing once the child has been reaped. The check also matters because kill with 0 or
    // -1 would signal a whole group of processes. Waiting after the signal reaps the child, so it
    // is gone when this returns.
    void Kill()
    {
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
        m_Pid = 0;
    }
    // Blocks until the child ends and gives its exit code, or -1 if a signal ended it. Clearing
    // the pid keeps the destructor from signalling a number the system may have reused.
    int Wait()
    {
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const
    {
        std::ifstream in(m_Output);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The lines of the output that are the player's own steps (its library and front end log too).
    std::string Steps() const
    {
        // A line with a colon counts as log noise unless it has one of the two prefixes: "in the
        // lobby" and "timed out: main menu" stay, "activation refused: ..." goes.
        std::istringstream in(Output());
        std::string steps;
        for (std::string line; std::getline(in, line);)
            if (line.find(':') == std::string::npos || line.rfind("timed out", 0) == 0
                || line.rfind("read the", 0) == 0)
                steps += line + "\n";
        return steps;
    }

private:
    pid_t m_Pid { 0 };
    std::filesystem::path m_Output;
};

// The real kelvor-server on 127.0.0.1 with a temporary database and a certificate made for the
// test, and the players of the app (online_player) as processes of their own against it.
class OnlineEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pid keeps simultaneous runs apart, and removing the directory first clears leftovers
        // from a run that had the same pid.
        m_Dir = server::test::ScratchRoot() / ("kelvor-online-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "outbox");
        ASSERT_TRUE(server::test::MakeTestCertificate(m_Dir));
        asio::io_context io;
        // Port 0 lets the system pick a free port; the probe is closed so that the server can bind
        // it.
        asio::ip::tcp::acceptor probe(io, { asio::ip::make_address("127.0.0.1"), 0 });
        m_Port = probe.local_endpoint().port();
        probe.close();
        m_Server = std::make_unique<Process>(
            "kelvor-server",
            std::vector<std::string> {
                "--listen", "127.0.0.1:" + std::to_string(m_Port), "--db", (m_Dir / "server.db").string(), "--tls-cert",
                (m_Dir / "cert.pem").string(), "--tls-key", (m_Dir / "key.pem").string(), "--outbox",
                (m_Dir / "outbox").string(), "--reset-url", "https://127.0.0.1/reset_password.php" },
            m_Dir / "server.log");
        // The client's constructor throws until the server accepts it. 200 tries with 25 ms pauses
        // allow about 5 seconds, and the first success leaves SetUp.
        for (int i = 0; i < 200; ++i) {
            try {
                server::test::TestClient up(m_Port, m_Dir / "cert.pem");
                return;
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
        FAIL() << "the server did not come up: " << m_Server->Output();
    }
    void TearDown() override
    {
        m_Server.reset();
        std::filesystem::remove_all(m_Dir);
    }

    // The log is named after the player, so names must differ within a test. Exactly one player
    // should be first, since the other waits for its line before speaking.
    std::unique_ptr<Process> Player(const std::string& name, const std::string& peer, bool bFirst)
    {
        std::vector<std::string> arguments { "--name", name,          "--peer", peer, "--port", std::to_string(m_Port),
                                             "--dir",  m_Dir.string() };
        if (bFirst)
            arguments.push_back("--first");
        return std::make_unique<Process>("online_player", arguments, m_Dir / (name + ".log"));
    }

    std::filesystem::path m_Dir;
    uint16_t m_Port { 0 };
    std::unique_ptr<Process> m_Server;
};

// Two players make their accounts and log in through the screens, meet in the lobby and talk.
TEST_F(OnlineEndToEnd, TwoPlayersCreateAccountsLogInAndTalkInTheLobby)
{
    // Both must be running before either is waited for, because each finishes only after reading
    // the other's line.
    auto ada = Player("Ada", "Boris", true);
    auto boris = Player("Boris", "Ada", false);
    const int adaExit = ada->Wait();
    const int borisExit = boris->Wait();
    EXPECT_EQ(adaExit, 0) << ada->Steps() << "\n--- full output:\n" << ada->Output();
    EXPECT_EQ(borisExit, 0) << boris->Steps() << "\n--- full output:\n" << boris->Output();
    EXPECT_NE(ada->Steps().find("read the line of Boris"), std::string::npos) << ada->Steps();
    EXPECT_NE(boris->Steps().find("read the line of Ada"), std::string::npos) << boris->Steps();
}

}
}
