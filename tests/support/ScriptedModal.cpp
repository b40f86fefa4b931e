/*
 * Answers the program's modal dialogs from one queue that a test fills beforehand. Message, file
 * and colour overrides first record what they were shown; all the overrides then ask Take for the
 * front answer. The queue is shared by every kind of dialog, so answers must be queued in the
 * order the program asks across kinds, not just within one. A mismatch doesn't stop the test: it
 * adds a line to Failures and the program gets a declining reply. Done closes the script by
 * turning leftover answers into failures.
 */
#include "support/ScriptedModal.h"

// The current seam is saved before SetModal replaces it, and the destructor puts it back, so
// nested objects must be destroyed in reverse order.
ScriptedModal::ScriptedModal() : m_previous(&Modal()) { SetModal(this); }
ScriptedModal::~ScriptedModal() { SetModal(m_previous); }

void ScriptedModal::AnswerMessage(MessageAnswer answer) { m_queue.append({ScriptedAnswer::Msg, answer, {}, {}, {}}); }
void ScriptedModal::AnswerOpen(const std::optional<QString>& path)
{
    m_queue.append({ScriptedAnswer::Open, {}, path, {}, {}});
}
void ScriptedModal::AnswerSave(const std::optional<QString>& path, int filterIndex)
{
    m_queue.append({ScriptedAnswer::Save, {}, path, {}, {}, filterIndex});
}
void ScriptedModal::AnswerColor(const std::optional<uint32_t>& c)
{
    m_queue.append({ScriptedAnswer::Color, {}, {}, c, {}});
}
void ScriptedModal::AnswerWindow(std::function<int(QObject*)> h)
{
    m_queue.append({ScriptedAnswer::Window, {}, {}, {}, std::move(h)});
}

void ScriptedModal::AnswerPrint(std::function<bool(QPrinter*)> h)
{
    // Set by name because FilterIndex stands before PrintHandler in the struct and keeps its
    // default of -1.
    ScriptedAnswer a{ScriptedAnswer::Print, {}, {}, {}, {}};
    a.PrintHandler = std::move(h);
    m_queue.append(std::move(a));
}

bool ScriptedModal::Take(ScriptedAnswer::Kind k, const char* what, ScriptedAnswer& out)
{
    // An answer of another kind stays at the front: with Open queued, an unexpected message box
    // fails but the later open dialog still gets its path.
    if (m_queue.isEmpty() || m_queue.first().K != k) {
        Failures.append(QStringLiteral("unexpected %1").arg(QLatin1String(what)));
        return false;
    }
    out = m_queue.takeFirst();
    return true;
}

MessageAnswer ScriptedModal::Message(MessageKind kind, const QString& text, MessageButtons buttons)
{
    Boxes.append({kind, text, buttons});
    ScriptedAnswer a;
    if (!Take(ScriptedAnswer::Msg, "message box", a)) {
        // Take has just appended its line, so last() exists and is extended with the text of the
        // box.
        Failures.last() += QStringLiteral(": ") + text;
        if (buttons == MessageButtons::YesNoCancel) return MessageAnswer::Cancel;
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    // An answer the box has no button for is reported here and below, yet still returned.
    if (buttons == MessageButtons::Ok && a.Result != MessageAnswer::Ok)
        Failures.append(QStringLiteral("OK box answered Yes/No: ") + text);
    if (buttons != MessageButtons::Ok && a.Result == MessageAnswer::Ok)
        Failures.append(QStringLiteral("question answered OK: ") + text);
    if (buttons == MessageButtons::YesNo && a.Result == MessageAnswer::Cancel)
        Failures.append(QStringLiteral("Yes/No box answered Cancel: ") + text);
    return a.Result;
}

bool ScriptedModal::OpenFile(FileDialogState& dlg, QString& path)
{
    // Recorded before the answer is taken, so the copy holds the state the program set up, even
    // for an unexpected dialog.
    FileDialogs.append(dlg);
    ScriptedAnswer a;
    // Both a missing answer and a scripted Cancel return false, but only the first adds to
    // Failures.
    if (!Take(ScriptedAnswer::Open, "open dialog", a) || !a.Path) return false;
    path = *a.Path;
    dlg.FileName = path;
    return true;
}

bool ScriptedModal::SaveFile(FileDialogState& dlg, QString& path)
{
    FileDialogs.append(dlg);
    ScriptedAnswer a;
    if (!Take(ScriptedAnswer::Save, "save dialog", a) || !a.Path) return false;
    path = *a.Path;
    dlg.FileName = path;
    if (a.FilterIndex >= 0) dlg.FilterIndex = a.FilterIndex;
    return true;
}

bool ScriptedModal::ChooseColor(ColorDialogState& dlg)
{
    ColorsShown.append(dlg.Color);
    ScriptedAnswer a;
    if (!Take(ScriptedAnswer::Color, "colour dialog", a) || !a.Col) return false;
    dlg.Color = *a.Col;
    return true;
}

int ScriptedModal::ExecWindow(QObject* window)
{
    ScriptedAnswer a;
    if (!Take(ScriptedAnswer::Window, "modal window", a)) return 0;
    return a.Handler ? a.Handler(window) : 0;
}

bool ScriptedModal::ChoosePrinter(QPrinter* printer)
{
    ScriptedAnswer a;
    if (!Take(ScriptedAnswer::Print, "print dialog", a)) return false;
    return a.PrintHandler && a.PrintHandler(printer);
}

bool ScriptedModal::Done()
{
    // Clearing the queue keeps a second call from reporting the same leftovers, though earlier
    // failures still make it return false.
    for (const ScriptedAnswer& a : m_queue) Failures.append(QStringLiteral("unused answer of kind %1").arg(int(a.K)));
    m_queue.clear();
    return Failures.isEmpty();
}
