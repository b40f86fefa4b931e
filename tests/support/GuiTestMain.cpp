#include "GuiTestMain.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace GuiTests {
namespace {

struct Entry {
    MakeTest Make;
    const char* ScaleFactor;
    bool Use96Dpi;
    const char* SourceFile;
};

// Filled by the static registrations before main() runs; a function-local map so that no
// registration depends on the order in which the test files' statics are initialised.
std::map<std::string, Entry>& Registry()
{
    static std::map<std::string, Entry> registry;
    return registry;
}

} // namespace

int Register(const char* sourceFile, MakeTest make, const char* scaleFactor, bool use96Dpi)
{
    const std::string name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName().toStdString();
    Registry().emplace(name, Entry{make, scaleFactor, use96Dpi, sourceFile});
    return 0;
}

} // namespace GuiTests

int main(int argc, char** argv)
{
    auto& registry = GuiTests::Registry();
    if (argc < 2 || registry.find(argv[1]) == registry.end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests:\n", argv[0]);
        for (const auto& [name, entry] : registry)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    const GuiTests::Entry& entry = registry.at(argv[1]);
    // QtTest sees the program name and the options, not the test's name.
    argv[1] = argv[0];
    --argc;
    ++argv;
    if (entry.ScaleFactor)
        qputenv("QT_SCALE_FACTOR", entry.ScaleFactor);
    QApplication app(argc, argv);
    if (entry.Use96Dpi)
        app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> test(entry.Make());
#ifdef QT_TESTCASE_BUILDDIR
    QTest::setMainSourcePath(entry.SourceFile, QT_TESTCASE_BUILDDIR);
#else
    QTest::setMainSourcePath(entry.SourceFile);
#endif
    return QTest::qExec(test.get(), argc, argv);
}
