#pragma once

// The frame the three operation panels share: 180 pixels wide, a caption bar with one close
// button, hints on every control, the field editor buttons and the focus colours of the text
// and number fields. Controls are placed at fixed pixel positions, as the panels are drawn.

#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace morwick::ui {

// Opens the field editor on text, offering the wildcard and parameter tool bars as asked;
// true, with text changed, when the user accepted.
using FieldEditor = std::function<bool(QString& text, bool showWildcards, bool showParameters)>;

class CaptionPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 180;
    static constexpr int captionHeight = 22;

    CaptionPanel(const QString& name, const QString& caption, QWidget* parent);

    // Asked before a start button does anything: the list has entries and no operation runs.
    // Until it is set, starting is allowed.
    void setStartAllowed(std::function<bool()> allowed) { m_startAllowed = std::move(allowed); }
    void setFieldEditor(FieldEditor editor) { m_fieldEditor = std::move(editor); }

    // Whether the markers of the pattern language, or the parameter keys, count in field under
    // the panel's tick boxes; false for a control that is not one of the panel's fields.
    virtual bool wildcardsAllowed(const QWidget* field) const;
    virtual bool parametersAllowed(const QWidget* field) const;

    QLabel* caption() const { return m_caption; }
    QToolButton* closeButton() const { return m_closeButton; }

signals:
    // The caption bar's close button (cpClick): the window hides the panel.
    void closeClicked();
    // One of the panel's text or number fields gained (true) or lost the focus; the window
    // brings the insert commands and the other commands up to date.
    void fieldFocusChanged(QWidget* field, bool gained);

protected:
    bool startAllowed() const { return !m_startAllowed || m_startAllowed(); }
    // onEditorButtonClicked: the editor on field's text; accepted text goes back unchanged, line
    // breaks included, and the field then has the focus either way.
    void onEditorButtonClicked(QComboBox* field);

    // Without a width, labels and tick boxes reach the right edge of their parent, so that a
    // wider substitute of the window font still fits.
    QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, int width = 0);
    QCheckBox* addTickBox(QWidget* parent, const QString& name, const QString& caption,
                          const QString& hint, int x, int y, int width = 0);
    QPushButton* addLargeButton(const QString& name, const QString& caption, const QString& hint,
                                int y);
    QComboBox* addHistoryField(QWidget* parent, const QString& name, const QString& hint, int x,
                               int y, int width);
    QToolButton* addEditorButton(QWidget* parent, const QString& name, QComboBox* field);
    QSpinBox* addNumberField(const QString& name, const QString& hint, int x, int y);
    // A field made elsewhere: coloured with the focus, which fieldFocusChanged tells.
    void watchFocus(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_caption;
    QToolButton* m_closeButton;
    std::function<bool()> m_startAllowed;
    FieldEditor m_fieldEditor;
};

// Sets a toggle or header colour: the highlight with black text when chosen, else the button
// colour with the given text colour.
void paintChosen(QWidget* button, bool chosen, QRgb otherText);

} // namespace morwick::ui
