#pragma once

// The about window: the product's name, its main features, the logo and the version.

#include <QDialog>

class QLabel;
class QPushButton;

// "Version: " and the version, or empty text when there is no version.
QString VersionLine(const QString& version);

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // Shows the window modally with the version line computed anew; hidden again when closed.
    void ShowAbout();
    // The version line of this build.
    static QString GetVersionText();

private:
    QLabel* Logo = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* VersionLab = nullptr;
    QPushButton* OkBtn = nullptr;
};
