#pragma once
// The modal seam for tests: answers every box and dialog from a queue and records each box.
// Anything asked that the script did not expect is a failure.
#include "model/Modal.h"
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

struct RecordedBox {
    MessageKind Kind;
    QString Text;
    MessageButtons Buttons;
};

class ScriptedModal final : public ModalDialogs {
public:
    ScriptedModal();
    ~ScriptedModal() override;

    // Queue the answers, in the order the program will ask.
    void AnswerMessage(MessageAnswer answer);
    void AnswerOpen(const std::optional<QString>& path); // nullopt = Cancel
    void AnswerSave(const std::optional<QString>& path,
                    int filterIndex = -1);                  // nullopt = Cancel; -1 keeps the filter shown
    void AnswerColor(const std::optional<uint32_t>& color); // nullopt = Cancel
    void AnswerWindow(std::function<int(QObject*)> handler);
    // The print dialog: the handler sets the printer up (a PDF file, say) and says whether to print.
    void AnswerPrint(std::function<bool(QPrinter*)> handler);

    MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) override;
    bool OpenFile(FileDialogState& dlg, QString& path) override;
    bool SaveFile(FileDialogState& dlg, QString& path) override;
    bool ChooseColor(ColorDialogState& dlg) override;
    int ExecWindow(QObject* window) override;
    bool ChoosePrinter(QPrinter* printer) override;

    QList<RecordedBox> Boxes;           // every message box shown, in order
    QList<FileDialogState> FileDialogs; // the dialog state at each file dialog, in order
    QList<uint32_t> ColorsShown;        // the colour each colour dialog opened on, in order
    QStringList Failures;               // unexpected questions and unused answers
    // True when every queued answer was used and nothing unexpected was asked.
    bool Done();

private:
    struct ScriptedAnswer {
        enum Kind { Msg, Open, Save, Color, Window, Print } K;
        MessageAnswer Result = MessageAnswer::Ok;
        std::optional<QString> Path;
        std::optional<uint32_t> Col;
        std::function<int(QObject*)> Handler;
        int FilterIndex = -1;
        std::function<bool(QPrinter*)> PrintHandler = {};
    };
    QList<ScriptedAnswer> m_queue;
    bool Take(ScriptedAnswer::Kind k, const char* what, ScriptedAnswer& out);
    ModalDialogs* m_previous = nullptr;
};
