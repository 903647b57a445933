#pragma once

// The about window: the product's name, its main features, the logo and the version.

#include <QDialog>

class QLabel;
class QPushButton;

namespace morwick::ui {

// "Version: " and the version, or empty text when there is no version.
QString versionLine(const QString& version);

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Shows the window modally with the version line computed anew; hidden again when closed.
    void showAbout();
    // The version line of this build.
    static QString getVersionText();

private:
    QLabel* m_logo = nullptr;
    QLabel* m_infoLabel = nullptr;
    QLabel* m_versionLab = nullptr;
    QPushButton* m_okBtn = nullptr;
};

} // namespace morwick::ui
