#pragma once
// The program without a window: "fitora --fit FILE --method M --n N ..." reads a project or a
// text table, runs the same approximation as the command "Аппроксимировать" and prints the
// coefficients, the formula, the statistics and the digits line. Needs nothing but Qt Core, so it
// runs where there is no display: a teacher prepares answer keys with it, scripts call it.
#include <QStringList>

class QTextStream;

// Exit statuses: what a script can tell apart.
constexpr int CommandLineOk = 0;
constexpr int CommandLineFailed = 1; // unreadable file, too few points, domain error, unsorted table
constexpr int CommandLineUsage = 2;  // unknown option, missing or malformed value

// Whether the arguments (without the program name) ask for the command line rather than the window.
bool IsCommandLineRun(const QStringList& args);
// Runs the command line: results to out, load diagnostics and errors to err; returns the exit status.
int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);
// The file the window is to open (the first argument that is not an option); empty for none.
QString FileArgument(const QStringList& args);
// The usage text of --help.
QString CommandLineHelp();
