// fillforge-cli: Fillforge's commands from a terminal, without a window.
#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/terminal_output.h"
#include "cli/usage_texts.h"
#include "cli/verbose_log.h"
#include "cli/verbs.h"
#include "core/common/attribute_letters.h"
#include "platform/process_signals.h"
#include "platform/program_arguments.h"
#include "platform/terminal.h"

#ifndef FILLFORGE_VERSION
#define FILLFORGE_VERSION ""
#endif

namespace {

constexpr int kUsageStatus = 2;
constexpr const char* kVersionText = "fillforge-cli " FILLFORGE_VERSION;
constexpr const char* kVerbsText = "the verbs are create, batch, info and drives";

// A CLI11 check that a parser accepts the text, so a bad value is a usage error naming it.
template <typename Parse>
CLI::Validator acceptedBy(Parse parse, const std::string& name, const std::string& expected) {
    return CLI::Validator(
        [parse, expected](std::string& text) {
            return parse(text) ? std::string() : "'" + text + "' is not " + expected;
        },
        name);
}

void addReportOptions(CLI::App& verb, cli::ReportOptions& report) {
    auto* quiet = verb.add_flag("-q,--quiet", report.quiet, "No progress line and no summary");
    verb.add_flag("-p,--progress", report.progress,
                  "Draw the progress line even when stderr is not a terminal")
        ->excludes(quiet);
}

CLI::App* addVerb(CLI::App& app, const std::string& name, const std::string& description) {
    CLI::App* verb = app.add_subcommand(name, description);
    verb->set_version_flag("--version", kVersionText);
    return verb;
}

// Says what was wrong with the command line and answers the exit status: 2, or 0 for --help
// and --version. Without a verb, CLI11 would only say that one is required; the word that
// stood where the verb goes is named instead.
int reportParseError(CLI::App& app, const CLI::ParseError& error) {
    if (app.get_subcommands().empty() && dynamic_cast<const CLI::RequiredError*>(&error)) {
        const std::vector<std::string> extras = app.remaining();
        std::string problem = "a verb is required: " + std::string(kVerbsText);
        if (!extras.empty() && extras.front().rfind('-', 0) == 0)
            problem = "unknown option '" + extras.front() + "'";
        else if (!extras.empty())
            problem = "unknown verb '" + extras.front() + "': " + kVerbsText;
        cli::TerminalOutput({}).message(problem + "\nRun with --help for more information.");
        return kUsageStatus;
    }
    if (error.get_exit_code() != 0) {
        // Said as every other message is, in this program's words and with its name.
        cli::TerminalOutput({}).message(cli::usageProblemText(error) +
                                        "\nRun with --help for more information.");
        return kUsageStatus;
    }
    // CLI11's help and version texts go out as every other text does (UTF-16 to a Windows
    // console), since they hold what was typed.
    std::ostringstream out, err;
    const int status = app.exit(error, out, err);
    (void)platform::writeText(platform::StandardStream::Output, out.str());  // as CLI11's own
    (void)platform::writeText(platform::StandardStream::Error, err.str());   // printing does
    return status == 0 ? 0 : kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // The fill character is read, and written, in the locale's character set.
    std::setlocale(LC_ALL, "");
    platform::useUtf8Console();
    platform::reportFileSizeLimitAsError();
    platform::reportBrokenPipeAsError();

    CLI::App app(
        "Makes files of an exact size filled with one repeated character, with DOS\n"
        "attributes: one file, every checked row of a saved list, or a drive's free\n"
        "space exactly.",
        "fillforge-cli");
    app.set_version_flag("--version", kVersionText);
    // Set before the verbs are added, which take it from here.
    app.formatter(std::make_shared<cli::WrappingFormatter>());
    // Options are written the same on every system: on Windows, CLI11 would otherwise take a
    // path such as "/home/u/x.txt" for an option of its own.
    app.allow_windows_style_options(false);
    bool verbose = false;
    app.add_flag("-v,--verbose", verbose, "Say on stderr what was chosen and what fell back");
    app.fallthrough();  // --verbose after the verb too
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 done, 1 refused or failed, 2 usage error, 130 interrupted.\n"
        "Run 'fillforge-cli VERB --help' for a verb's options.");

    const CLI::Validator sizeCheck(
        [](std::string& text) {
            if (cli::parseSizeArgument(text)) return std::string();
            if (cli::amountTooLarge(text))
                return "'" + text + "' is too large: the amount goes up to " +
                       std::to_string(INT64_MAX);
            return "'" + text + "' is not a whole number with B, K, M or G, or 'free'";
        },
        "SIZE");
    const CLI::Validator fillCheck = acceptedBy(cli::parseFillArgument, "CHAR", "one character");
    const CLI::Validator lettersCheck =
        acceptedBy(cli::parseAttributeArgument, "LETTERS",
                   "a set of the letters " + core::attributeLettersInWords());

    cli::CreateRequest create;
    std::string sizeText, createFill = "A", letters;
    bool createNoOverwrite = false;
    CLI::App* createVerb = addVerb(app, "create", "Make one file");
    createVerb->add_option("PATH", create.path, "The file to make")->required();
    createVerb
        ->add_option("-s,--size", sizeText,
                     "Size: a whole number with an optional unit B, K/KiB/KB, M/MiB/MB, G/GiB/GB "
                     "(1,024-based), or 'free' for the free bytes of PATH's drive")
        ->required()
        ->check(sizeCheck);
    createVerb->add_option("-f,--fill", createFill, "The fill character (default A)")
        ->check(fillCheck);
    createVerb
        ->add_option("-a,--attributes", letters,
                     "Attributes: " + cli::attributeLettersHelp() + ", in any order (default none)")
        ->check(lettersCheck);
    createVerb->add_flag("-n,--no-overwrite", createNoOverwrite, "Leave an existing file alone");
    addReportOptions(*createVerb, create.report);

    cli::BatchRequest batch;
    std::string batchFill = "A";
    bool batchNoOverwrite = false;
    CLI::App* batchVerb = addVerb(app, "batch", "Make the file of every checked row of a list");
    batchVerb->add_option("LIST", batch.listPath,
                          "The list file (default: the list the window uses)");
    batchVerb->add_option("-f,--fill", batchFill, "The fill character (default A)")
        ->check(fillCheck);
    batchVerb->add_flag("-n,--no-overwrite", batchNoOverwrite, "Leave existing files alone");
    addReportOptions(*batchVerb, batch.report);

    std::string infoPath = ".";
    bool infoJson = false;
    CLI::App* infoVerb = addVerb(app, "info", "Show the Disk Info figures of a drive");
    infoVerb->add_option("PATH", infoPath, "A path on the drive (default: the current folder)");
    infoVerb->add_flag("-j,--json", infoJson, "One JSON object");

    bool drivesJson = false;
    CLI::App* drivesVerb = addVerb(app, "drives", "List the drives Disk Info lists");
    drivesVerb->add_flag("-j,--json", drivesJson, "One JSON array");

    // The arguments as UTF-8 whatever the system's own form (UTF-16 on Windows).
    std::vector<std::string> arguments = platform::programArguments(argc, argv);
    // A console user's "/?" (Windows) asks for the help of the verb before it, or the program's.
    // After "--" every argument is a path.
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i)
        if (platform::isSystemHelpSwitch(arguments[i])) arguments[i] = "--help";
    std::vector<char*> argumentPointers;
    for (std::string& argument : arguments) argumentPointers.push_back(argument.data());
    try {
        app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
    } catch (const CLI::ParseError& error) {
        return cli::closeStandardOutput(reportParseError(app, error));
    }
    cli::setVerbose(verbose);

    if (createVerb->parsed()) {
        create.size = *cli::parseSizeArgument(sizeText);
        create.fill = *cli::parseFillArgument(createFill);
        create.attributes = *cli::parseAttributeArgument(letters);
        create.overwrite = !createNoOverwrite;
        return cli::closeStandardOutput(cli::runCreateVerb(create));
    }
    if (batchVerb->parsed()) {
        batch.fill = *cli::parseFillArgument(batchFill);
        batch.overwrite = !batchNoOverwrite;
        return cli::closeStandardOutput(cli::runBatchVerb(batch));
    }
    if (infoVerb->parsed()) return cli::closeStandardOutput(cli::runInfoVerb(infoPath, infoJson));
    return cli::closeStandardOutput(cli::runDrivesVerb(drivesJson));
}
