#include "ui/WindowStyle.h"

#include <QMenu>
#include <QPalette>
#include <QWidget>

namespace WindowStyle {
namespace {

QFont MakeFont(const QString& family, int points, QFont::StyleHint hint, bool bold = false) {
    QFont font(family, points, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(hint);
    return font;
}

void SetForAllGroups(QPalette& palette, QPalette::ColorRole role, QColor colour) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, role, colour);
    }
}

} // namespace

void InstallFontSubstitutes() {
    // Metric-compatible free families first, then the fonts every Debian desktop has.
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(
            QStringLiteral("Arial Narrow"),
            {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
        QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                                   {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans")});
        for (const auto* mono : {"Courier New", "Lucida Console"}) {
            QFont::insertSubstitutions(QString::fromLatin1(mono),
                                       {QStringLiteral("Liberation Mono"),
                                        QStringLiteral("Cousine"),
                                        QStringLiteral("DejaVu Sans Mono")});
        }
        return true;
    }();
    (void)installed;
}

QFont WindowFont() {
    return MakeFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif);
}

QFont MenuFont() {
    return MakeFont(QStringLiteral("Tahoma"), 8, QFont::SansSerif);
}

QFont LargeButtonFont() {
    return MakeFont(QStringLiteral("Arial Narrow"), 12, QFont::SansSerif, true);
}

QFont EditorFont() {
    return MakeFont(QStringLiteral("Courier New"), 10, QFont::TypeWriter, true);
}

QFont StatusFont() {
    return MakeFont(QStringLiteral("Lucida Console"), 8, QFont::TypeWriter);
}

void ApplyWindowPalette(QWidget* window) {
    QPalette palette = window->palette();
    SetForAllGroups(palette, QPalette::Highlight, QColor(Highlight));
    SetForAllGroups(palette, QPalette::HighlightedText, Qt::black);
    window->setPalette(palette);
}

void StyleMenu(QMenu* menu) {
    menu->setFont(MenuFont());
    QPalette palette = menu->palette();
    SetForAllGroups(palette, QPalette::Highlight, QColor(Highlight));
    SetForAllGroups(palette, QPalette::HighlightedText, Qt::black);
    menu->setPalette(palette);
}

void StyleLargeButton(QWidget* button) {
    button->setFont(LargeButtonFont());
    QPalette palette = button->palette();
    SetForAllGroups(palette, QPalette::ButtonText, QColor(Accent));
    button->setPalette(palette);
}

void SetFieldColour(QWidget* field, QColor base) {
    QPalette palette = field->palette();
    SetForAllGroups(palette, QPalette::Base, base);
    field->setPalette(palette);
}

} // namespace WindowStyle
