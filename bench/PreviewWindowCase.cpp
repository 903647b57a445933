// The live preview in the window, one keystroke at a time, offscreen
// (QT_QPA_PLATFORM=offscreen bench_preview_window [REPETITIONS]): the window holds three
// entries, the current one with a name of 255 characters, the "Search & Replace" panel is shown
// and «^^{n} - *{a} - *{t}» then «{a} - {n} - {t}» are typed a character at a time into its
// fields. Each keystroke is the field's change and everything the window does about it, the
// preview in the status line included. Prints the slowest keystroke (the median of its
// repetitions) and the mean of them all as "bench: KEY N" lines for bench_measure; the exit
// status is 1 when the status line does not show the swapped name at the end.

#include "operations/EntryFiles.h"
#include "ui/MainWindow.h"
#include "ui/OperationPanels.h"
#include "ui/QtText.h"
#include "ui/SearchReplacePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace morwick;
using namespace morwick::ui;

int main(int argc, char** argv) {
    // A program folder of its own: no option or history file of the user's is read.
    QTemporaryDir home;
    qputenv("MORWICK_HOME", home.path().toUtf8());
    qputenv("MORWICK_STATE_HOME", home.filePath(QStringLiteral("state")).toUtf8());
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    MainWindow window;
    window.show();
    const QString artist = QStringLiteral("The Long Named Orchestra And Its Friends From Far Away");
    QString title;
    while (title.size() + artist.size() + 12 < 255)
        title.append(QChar(static_cast<char16_t>(u'a' + title.size() % 26)));
    const QString name =
        QStringLiteral("07 - ") + artist + QStringLiteral(" - ") + title + QStringLiteral(".mp3");
    for (const QString& each : {QStringLiteral("01 - Opening.mp3"), name, QStringLiteral("readme")})
        operations::addFileEntry(window.list(), toText(QStringLiteral("/music/") + each), 0, 1);
    window.list().setSelected(1, true);
    window.refreshSelection();
    window.action(action::SearchPanel)->trigger();
    SearchReplacePanel* panel = window.panels().searchReplace;
    panel->wildcardsBox->setChecked(true);
    panel->variablesBox->setChecked(true);
    QApplication::processEvents();

    const QString pattern = QStringLiteral("^^{n} - *{a} - *{t}");
    const QString replacement = QStringLiteral("{a} - {n} - {t}");
    std::vector<double> perKey;
    const auto type = [&](QComboBox* field, const QString& text) {
        for (qsizetype n = 1; n <= text.size(); ++n) {
            std::vector<double> times;
            for (int r = 0; r < repetitions; ++r) {
                field->setEditText(text.left(n - 1));
                const auto start = std::chrono::steady_clock::now();
                field->setEditText(text.left(n));
                times.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
            }
            std::nth_element(times.begin(), times.begin() + repetitions / 2, times.end());
            perKey.push_back(times[static_cast<std::size_t>(repetitions / 2)]);
        }
    };
    panel->replaceWithEdit->setEditText(QString());
    type(panel->searchWhatEdit, pattern);
    type(panel->replaceWithEdit, replacement);
    double sum = 0;
    for (double t : perKey)
        sum += t;
    std::printf("bench: window_ms %.4f\n", *std::max_element(perKey.begin(), perKey.end()));
    std::printf("bench: window_mean_ms %.4f\n", sum / static_cast<double>(perKey.size()));

    auto* preview = window.findChild<QLabel*>(QStringLiteral("stPreview"));
    const QString swappedName =
        artist + QStringLiteral(" - 07 - ") + title + QStringLiteral(".mp3");
    const bool swapped = name.size() == 255 && preview && preview->isVisible() &&
                         preview->toolTip().endsWith(QStringLiteral(" ") + swappedName);
    if (!swapped)
        std::fprintf(stderr, "bench_preview_window: the preview is «%s»\n",
                     preview ? qPrintable(preview->toolTip()) : "missing");
    return swapped ? 0 : 1;
}
