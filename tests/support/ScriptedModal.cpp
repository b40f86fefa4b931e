#include "support/ScriptedModal.h"

TScriptedModal::TScriptedModal() : m_previous(&Modal()) { SetModal(this); }
TScriptedModal::~TScriptedModal() { SetModal(m_previous); }

void TScriptedModal::AnswerMessage(TMsgResult answer) { m_queue.append({TAnswer::Msg, answer, {}, {}, {}}); }
void TScriptedModal::AnswerOpen(const std::optional<QString>& path) { m_queue.append({TAnswer::Open, {}, path, {}, {}}); }
void TScriptedModal::AnswerSave(const std::optional<QString>& path, int filterIndex)
{
    m_queue.append({TAnswer::Save, {}, path, {}, {}, filterIndex});
}
void TScriptedModal::AnswerColor(const std::optional<uint32_t>& c) { m_queue.append({TAnswer::Color, {}, {}, c, {}}); }
void TScriptedModal::AnswerWindow(std::function<int(QObject*)> h) { m_queue.append({TAnswer::Window, {}, {}, {}, std::move(h)}); }

bool TScriptedModal::Take(TAnswer::Kind k, const char* what, TAnswer& out)
{
    if (m_queue.isEmpty() || m_queue.first().K != k) {
        Failures.append(QStringLiteral("unexpected %1").arg(QLatin1String(what)));
        return false;
    }
    out = m_queue.takeFirst();
    return true;
}

TMsgResult TScriptedModal::Message(TMsgKind kind, const QString& text, TMsgButtons buttons)
{
    Boxes.append({kind, text, buttons});
    TAnswer a;
    if (!Take(TAnswer::Msg, "message box", a)) {
        Failures.last() += QStringLiteral(": ") + text;
        if (buttons == TMsgButtons::YesNoCancel) return TMsgResult::Cancel;
        return buttons == TMsgButtons::YesNo ? TMsgResult::No : TMsgResult::Ok;
    }
    if (buttons == TMsgButtons::Ok && a.Result != TMsgResult::Ok)
        Failures.append(QStringLiteral("OK box answered Yes/No: ") + text);
    if (buttons != TMsgButtons::Ok && a.Result == TMsgResult::Ok)
        Failures.append(QStringLiteral("question answered OK: ") + text);
    if (buttons == TMsgButtons::YesNo && a.Result == TMsgResult::Cancel)
        Failures.append(QStringLiteral("Yes/No box answered Cancel: ") + text);
    return a.Result;
}

bool TScriptedModal::OpenFile(TFileDialog& dlg, QString& path)
{
    FileDialogs.append(dlg);
    TAnswer a;
    if (!Take(TAnswer::Open, "open dialog", a) || !a.Path) return false;
    path = *a.Path;
    dlg.FileName = path;
    return true;
}

bool TScriptedModal::SaveFile(TFileDialog& dlg, QString& path)
{
    FileDialogs.append(dlg);
    TAnswer a;
    if (!Take(TAnswer::Save, "save dialog", a) || !a.Path) return false;
    path = *a.Path;
    dlg.FileName = path;
    if (a.FilterIndex >= 0) dlg.FilterIndex = a.FilterIndex;
    return true;
}

bool TScriptedModal::ChooseColor(TColorDialog& dlg)
{
    TAnswer a;
    if (!Take(TAnswer::Color, "colour dialog", a) || !a.Col) return false;
    dlg.Color = *a.Col;
    return true;
}

int TScriptedModal::ExecWindow(QObject* window)
{
    TAnswer a;
    if (!Take(TAnswer::Window, "modal window", a)) return 0;
    return a.Handler ? a.Handler(window) : 0;
}

bool TScriptedModal::Done()
{
    for (const TAnswer& a : m_queue) Failures.append(QStringLiteral("unused answer of kind %1").arg(int(a.K)));
    m_queue.clear();
    return Failures.isEmpty();
}
