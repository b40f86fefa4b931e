#pragma once
// The modal seam for tests: answers every box and dialog from a queue and records each box.
// Anything asked that the script did not expect is a failure.
#include "core/Modal.h"
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

struct TRecordedBox {
    TMsgKind Kind;
    QString Text;
    TMsgButtons Buttons;
};

class TScriptedModal final : public TModal {
public:
    TScriptedModal();
    ~TScriptedModal() override;

    // Queue the answers, in the order the program will ask.
    void AnswerMessage(TMsgResult answer);
    void AnswerOpen(const std::optional<QString>& path);    // nullopt = Cancel
    void AnswerSave(const std::optional<QString>& path, int filterIndex = -1);   // nullopt = Cancel; -1 keeps the filter shown
    void AnswerColor(const std::optional<uint32_t>& color); // nullopt = Cancel
    void AnswerWindow(std::function<int(QObject*)> handler);

    TMsgResult Message(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    bool OpenFile(TFileDialog& dlg, QString& path) override;
    bool SaveFile(TFileDialog& dlg, QString& path) override;
    bool ChooseColor(TColorDialog& dlg) override;
    int ExecWindow(QObject* window) override;

    QList<TRecordedBox> Boxes;          // every message box shown, in order
    QList<TFileDialog> FileDialogs;     // the dialog state at each file dialog, in order
    QStringList Failures;               // unexpected questions and unused answers
    // True when every queued answer was used and nothing unexpected was asked.
    bool Done();

private:
    struct TAnswer {
        enum Kind { Msg, Open, Save, Color, Window } K;
        TMsgResult Result = TMsgResult::Ok;
        std::optional<QString> Path;
        std::optional<uint32_t> Col;
        std::function<int(QObject*)> Handler;
        int FilterIndex = -1;
    };
    QList<TAnswer> m_queue;
    bool Take(TAnswer::Kind k, const char* what, TAnswer& out);
    TModal* m_previous = nullptr;
};
