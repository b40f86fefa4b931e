#pragma once
// The program without a window: "fitora --fit FILE --method M --n N ..." reads a project or a
// text table, runs the same approximation as the command "Аппроксимировать" and prints the
// coefficients, the formula, the statistics and the digits line. Needs nothing but Qt Core, so it
// runs where there is no display: a teacher prepares answer keys with it, scripts call it.
#include "model/InterfaceLanguage.h"

#include <QJsonValue>
#include <QStringList>

class QTextStream;

// Exit statuses: what a script can tell apart.
constexpr int CommandLineOk = 0;
constexpr int CommandLineFailed = 1; // unreadable file, too few points, domain error, unsorted table,
                                     // output that could not be written
constexpr int CommandLineUsage = 2;  // unknown option, missing or malformed value, an option of
                                     // --fit without it

// Whether the arguments (without the program name) ask for the command line rather than the
// window: --fit, --help, --version, and arguments the window would not understand, which the
// command line refuses in words, without a display.
bool IsCommandLineRun(const QStringList& args);
// Runs the command line: results to out, load diagnostics and errors to err; returns the exit status.
int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);
// Writes the output whole to fd and closes it (where a network file system reports a failed
// write). A failure is told on err and turns a successful status into CommandLineFailed, so a
// script never takes lost output for a result. Returns the exit status.
int WriteCommandLineOutput(int status, const QByteArray& bytes, int fd, QTextStream& err);
// The program's version, as --version prints it.
QString CommandLineVersion();
// The file the window is to open (the first argument that is not an option); empty for none.
QString FileArgument(const QStringList& args);
// The language --lang asks for (the last one given); nothing without it. A malformed --lang is
// the command line's usage error.
std::optional<InterfaceLanguage> LanguageArgument(const QStringList& args);
// The usage text of --help.
QString CommandLineHelp();

// The JSON figure of a digits estimate: the digits the journal states, null where undecided.
QJsonValue DigitsFigure(double digits);
