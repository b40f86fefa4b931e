#pragma once
// All GUI test classes live in one program, so that the test command compiles and links one
// executable instead of one per file. Each class still runs in a process of its own, with a
// fresh QApplication: `fitora_gui_tests tst_Name [QtTest options]`.
//
// The build includes this header ahead of every GUI test source, so a test file keeps the
// ordinary QTEST_MAIN(Class) line: here it registers the class instead of defining main().
#include <QtTest>

namespace GuiTests {

using MakeTest = QObject* (*)();

// Registers a test class under its file's name; `scaleFactor` (QT_SCALE_FACTOR) is set before
// the application exists, and `use96Dpi` is QTEST_MAIN's own attribute.
int Register(const char* sourceFile, MakeTest make, const char* scaleFactor, bool use96Dpi);

} // namespace GuiTests

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                                    \
    static const int fitoraGuiTestRegistered_##TestObject = GuiTests::Register(                                               \
        __FILE__, []() -> QObject* { return new TestObject; }, nullptr, true);

// A class that needs the screen's device pixel ratio set before the application starts.
#define FITORA_GUI_TEST_AT_SCALE(TestObject, scaleFactor)                                                       \
    static const int fitoraGuiTestRegistered_##TestObject = GuiTests::Register(                                               \
        __FILE__, []() -> QObject* { return new TestObject; }, scaleFactor, false);
