// What the status line says of Undo Last Apply: the notice of a batch cut short, given only
// when that batch is the one the command would take back, and the texts of its end and refusal.

#include "ui/UndoNotices.h"

#include <QTest>

using namespace morwick;
using namespace morwick::ui;
using journal::BatchKind;
using journal::BatchSummary;

namespace {

// Newest first, as journal::listBatches gives them.
BatchSummary batch(const char* id, BatchKind kind, std::size_t entries, bool ended,
                   const char* undoneBy = "", const char* undoes = "") {
    BatchSummary summary;
    summary.id = id;
    summary.path = std::string("/state/journal/") + id + ".batch";
    summary.kind = kind;
    summary.entries = entries;
    summary.renamed = entries / 2;
    summary.ended = ended;
    summary.undoneBy = undoneBy;
    summary.undoes = undoes;
    return summary;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<BatchSummary>)

class UndoNoticesTest : public QObject {
    Q_OBJECT

private slots:
    void cutShort_data();
    void cutShort();
    void texts();
};

void UndoNoticesTest::cutShort_data() {
    QTest::addColumn<std::vector<BatchSummary>>("batches");
    QTest::addColumn<QString>("text"); // empty: no notice
    const QString takesItBack = QStringLiteral(": Undo Last Apply (Ctrl+Shift+Z) takes it back");
    QTest::newRow("no journal") << std::vector<BatchSummary>{} << QString();
    QTest::newRow("every batch ended") << std::vector{batch("2", BatchKind::Apply, 4, true),
                                                      batch("1", BatchKind::Resolved, 2, true)}
                                       << QString();
    QTest::newRow("the newest apply cut short")
        << std::vector{batch("2", BatchKind::Apply, 4, false),
                       batch("1", BatchKind::Apply, 2, true)}
        << QStringLiteral("An apply of 4 files was cut short") + takesItBack;
    QTest::newRow("a resolved apply of one file cut short")
        << std::vector{batch("1", BatchKind::Resolved, 1, false)}
        << QStringLiteral("An apply of 1 file was cut short") + takesItBack;
    QTest::newRow("an undo cut short")
        << std::vector{batch("2", BatchKind::Undo, 3, false, "", "1"),
                       batch("1", BatchKind::Apply, 3, true, "2")}
        << QStringLiteral("An undo of 3 files was cut short") + takesItBack;
    QTest::newRow("cut short, then undone")
        << std::vector{batch("2", BatchKind::Undo, 3, true, "", "1"),
                       batch("1", BatchKind::Apply, 3, false, "2")}
        << QString();
    // A later run went on from it: the command would take the newer batch back first.
    QTest::newRow("cut short, a newer apply after it")
        << std::vector{batch("2", BatchKind::Apply, 5, true),
                       batch("1", BatchKind::Apply, 3, false)}
        << QString();
    QTest::newRow("the newest cut short, an older one too")
        << std::vector{batch("3", BatchKind::Apply, 6, false),
                       batch("2", BatchKind::Apply, 5, true),
                       batch("1", BatchKind::Apply, 3, false)}
        << QStringLiteral("An apply of 6 files was cut short") + takesItBack;
}

void UndoNoticesTest::cutShort() {
    QFETCH(std::vector<BatchSummary>, batches);
    QFETCH(QString, text);
    const std::optional<StatusNotice> notice = cutShortNotice(batches);
    QCOMPARE(notice.has_value(), !text.isEmpty());
    if (!notice) {
        return;
    }
    QCOMPARE(notice->text, text);
    // The hint names the cut batch's file and what its journal recorded.
    const BatchSummary& cut = batches.front();
    QVERIFY2(notice->hint.contains(QString::fromStdString(cut.path)), qPrintable(notice->hint));
    QVERIFY2(notice->hint.contains(QStringLiteral("%1 of %2 ").arg(cut.renamed).arg(cut.entries)),
             qPrintable(notice->hint));
}

void UndoNoticesTest::texts() {
    QCOMPARE(renamedBackNotice(1, 0), QStringLiteral("1 file renamed back"));
    QCOMPARE(renamedBackNotice(0, 2), QStringLiteral("0 files renamed back, 2 left as they are"));
    QCOMPARE(undoRefusedText(QStringLiteral("no applied batch to undo")),
             QStringLiteral("Nothing was renamed back: no applied batch to undo"));
}

QTEST_MAIN(UndoNoticesTest)
#include "UndoNoticesTest.moc"
