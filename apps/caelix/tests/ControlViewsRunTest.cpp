// The Control front end's views run as a user runs them: 300 offscreen
// frames of each view the program opens with --view log no error line.
// (The one error a machine without a location service gives, the device
// location's report, is the place look-up's own and is left out.)

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProgramRunOutput {
    int exitCode = -1;
    std::string output;
};

ProgramRunOutput RunProgram(const std::string& arguments)
{
    ProgramRunOutput run;
    const std::string command = "'" + std::string(CAELIX_PROGRAM_PATH) + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The error lines of a run but the device location's.
std::vector<std::string> ErrorLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("[Error]") == std::string::npos) continue;
        if (line.find("Location Error [Device]") != std::string::npos) continue;
        lines.push_back(line);
    }
    return lines;
}

class ControlViewRun : public ::testing::TestWithParam<const char*> {};

TEST_P(ControlViewRun, ThreeHundredFramesLogNoError)
{
    const std::string view = GetParam();
    std::string folder = view;
    for (char& c : folder)
        if (c == ':') c = '_';
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("caelix-view-run-" + folder + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const ProgramRunOutput run = RunProgram("--front-end control --view " + view + " --offscreen --frames 300 --every 299 --out '" +
                               dir.string() + "'");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string id = view.substr(0, view.find(':'));
    if (id != "tessor") {
        EXPECT_NE(run.output.find("Control views: start view [" + id + "]"), std::string::npos) << run.output;
    }
    const std::vector<std::string> errors = ErrorLines(run.output);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Views, ControlViewRun,
                         ::testing::Values("heliocentric", "nightsky", "starsNear", "planetSystem:Saturn",
                                           "planetStructure:Jupiter", "planetList", "tessor"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == ':') c = '_';
                             return name;
                         });

}  // namespace
