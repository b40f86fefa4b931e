/*
 * Builds the small controls that the pages share, each given an object name by which Page::Control
 * can find it. Parents passed in own the widgets, as usual in Qt.
 */
#include "app/PageWidgets.h"

#include <QSplitter>
#include "widgets/StaticText.h"

#include <QCoreApplication>
#include <QPushButton>

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    return Named(new QLabel(text, parent), name);
}

void Describe(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    // The name is copied once; a later change of the label's text does not reach it.
    control->setAccessibleName(label->text().trimmed());
}

StaticText* MakeLamp(QWidget* parent, const char* name, const QString& hint)
{
    auto* l = Named(new StaticText(parent), name);
    l->setFixedSize(16, 16);
    // Without a hint the lamp gets neither a tooltip nor an accessible name.
    if (!hint.isEmpty()) {
        l->setToolTip(hint);
        l->setAccessibleName(hint.trimmed());
    }
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    return Named(new QPushButton(text, parent), name);
}

QPushButton* MakeFitButton(QWidget* parent, const char* name)
{
    QPushButton* b = MakeButton(parent, name, QCoreApplication::translate("PageWidgets", "Показать всё"));
    b->setAccessibleName(b->text());
    b->setToolTip(QCoreApplication::translate(
        "PageWidgets",
        "Колесо мыши - масштаб, Shift+рамка - увеличить, средняя кнопка или Ctrl - сдвиг, Home - исходный вид"));
    return b;
}

QWidget* MakeGraphPanel(QWidget* parent, const char* name)
{
    auto* p = Named(new QWidget(parent), name);
    p->setMinimumSize(63, 67);
    p->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return p;
}

QSplitter* PlotsBesideTable(QWidget* plots, QWidget* table)
{
    // The splitter has no parent yet, so the caller must place it; it becomes the parent of both
    // widgets.
    auto* sides = new QSplitter(Qt::Horizontal);
    sides->addWidget(plots);
    sides->addWidget(table);
    // Ignored keeps wide columns from claiming space through the size hint; the minimum width
    // still holds.
    table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    table->setMinimumWidth(160);
    sides->setStretchFactor(0, 3);
    sides->setStretchFactor(1, 2);
    // The splitter scales these to its real width: 1000 pixels are shared as about 600 and 400.
    sides->setSizes({3000, 2000});
    return sides;
}
