#include "ui/EditForm.h"

#include "support/EditorTestKit.h"
#include "support/TestFiles.h"
#include "ui/SearchReplacePanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

class EditFormTest : public QObject, TEditorFixture {
    Q_OBJECT

    QToolButton* Button(const char* name) const {
        return form->findChild<QToolButton*>(QString::fromLatin1(name));
    }

    // One use of the editor with script run while it is shown; a script that leaves it open
    // (a failed check) has it cancelled so the test ends.
    bool Use(QString& text, bool wildcards, bool params, const std::function<void()>& script) {
        QTimer::singleShot(0, form.get(), [this, script] {
            script();
            if (form->isVisible()) {
                QTest::qFail("the editor was left open", __FILE__, __LINE__);
                form->tbCancelClick();
            }
        });
        return form->EditFieldText(text, wildcards, params);
    }

    void Type(const QString& text) { QTest::keyClicks(form->Memo, text); }
    void Ctrl(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
        QTest::keyClick(form->Memo, key, Qt::ControlModifier | more);
    }

private slots:
    void init() { MakeEditor(); }
    void cleanup() { DropEditor(); }

    void theWindowAndItsButtons() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Editor"));
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        struct TButton {
            const char* Name;
            const char* Hint;
            int Width;
        };
        const TButton buttons[] = {
            {"tbAccept", "Accept changes and close editor (Ctrl+S)", 32},
            {"tbCancel", "Close editor without saving the changes (ESC)", 32},
            {"tbOpen", "Open text file (Ctrl+O)", 33},
            {"tbInsert", "Insert text file (Ctrl+I)", 33},
            {"tbSaveAs", "Save to a text file (Ctrl+S)", 33},
            {"tbUndo", "Undo (Ctrl+Z)", 32},
            {"tbCut", "Cut (Ctrl+X)", 32},
            {"tbCopy", "Copy (Ctrl+C)", 32},
            {"tbPaste", "Paste (Ctrl+V)", 32},
            {"tbCharJok", "Insert wildcard for a single character (?)", 32},
            {"tbTextJok", "Insert wild card for a group of character (*)", 32},
            {"tbDigitJok", "Insert wildcard for a single digit (^)", 32},
            {"tbNumJok", "Insert wildcard for a number (&)", 32},
            {"tbOpenVar", "Start a variable - {", 32},
            {"tbCloseVar", "End a variable - }", 32},
            {"tbID3Title", "Insert variable for a TITLE part of ID3 tag (Ctrl+1)", 32},
            {"tbID3Num", "Insert variable for a TRACK NUMBER part of ID3 tag (Ctrl+6)", 32},
            {"tbFolder", "Insert variable for a folder name (Ctrl+9)", 32},
            {"tbIndex", "Insert variable for a index number in a file list (Ctrl+0)", 32},
        };
        for (const auto& b : buttons) {
            QToolButton* button = Button(b.Name);
            QVERIFY2(button != nullptr, b.Name);
            QCOMPARE(button->toolTip(), QString::fromLatin1(b.Hint));
            QCOMPARE(button->size(), QSize(b.Width, 31));
            QCOMPARE(button->iconSize(), QSize(25, 25));
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QString text;
        Use(text, true, true, [&] {
            QCOMPARE(form->pos(), QPoint(309, 137));
            QCOMPARE(form->Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            form->tbCancelClick();
        });
    }

    void acceptGivesBackTheLinesJoinedByCrLf() {
        QString text = QStringLiteral("one");
        const bool accepted = Use(text, false, false, [&] {
            QCOMPARE(form->Memo->textCursor().position(), 3); // the caret after the text
            QTest::keyClick(form->Memo, Qt::Key_Return);
            Type(QStringLiteral("two"));
            QTest::keyClick(form->Memo, Qt::Key_Return);
            Type(QStringLiteral("three"));
            QTest::mouseClick(Button("tbAccept"), Qt::LeftButton);
        });
        QVERIFY(accepted);
        QCOMPARE(text, QStringLiteral("one\r\ntwo\r\nthree"));
        QVERIFY(form->Memo->toPlainText().isEmpty());
        QVERIFY(!form->isVisible());
        QVERIFY(boxes.questions.isEmpty());
    }

    void theFieldsLineBreaksComeInAndGoBack() {
        QString text = QStringLiteral("a\r\nb\rc\nd");
        QVERIFY(Use(text, false, false, [&] {
            QCOMPARE(form->Memo->document()->blockCount(), 4);
            Ctrl(Qt::Key_S);
        }));
        QCOMPARE(text, QStringLiteral("a\r\nb\r\nc\r\nd"));
    }

    void escAndCancelAskNothingAndChangeNothing() {
        for (const bool byKey : {true, false}) {
            QString text = QStringLiteral("kept");
            const bool accepted = Use(text, false, false, [&] {
                Type(QStringLiteral(" changed"));
                if (byKey)
                    QTest::keyClick(form->Memo, Qt::Key_Escape, Qt::ShiftModifier);
                else
                    QTest::mouseClick(Button("tbCancel"), Qt::LeftButton);
            });
            QVERIFY(!accepted);
            QCOMPARE(text, QStringLiteral("kept"));
            QVERIFY(boxes.questions.isEmpty());
            QVERIFY(form->Memo->toPlainText().isEmpty());
        }
    }

    void closingAfterAChangeAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        QTest::newRow("Yes") << int(TAnswer::Yes) << true << QStringLiteral("old new");
        QTest::newRow("No") << int(TAnswer::No) << false << QStringLiteral("old");
    }

    void closingAfterAChangeAsks() {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        boxes.answers = {static_cast<TAnswer>(answer)};
        QString text = QStringLiteral("old");
        QCOMPARE(Use(text, false, false,
                     [&] {
                         Type(QStringLiteral(" new"));
                         form->close();
                     }),
                 accepted);
        QCOMPARE(text, result);
        QCOMPARE(boxes.questions, QStringList{QStringLiteral("Do you wish to apply changes?")});
    }

    void cancelInTheQuestionKeepsTheEditorOpen() {
        boxes.answers = {TAnswer::Cancel};
        QString text = QStringLiteral("old");
        QVERIFY(Use(text, false, false, [&] {
            Type(QStringLiteral("!"));
            QVERIFY(!form->close());
            QVERIFY(form->isVisible());
            QCOMPARE(form->Memo->toPlainText(), QStringLiteral("old!"));
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("old!"));
        QCOMPARE(boxes.questions.size(), 1);
    }

    void closingWithoutAChangeAsksNothing() {
        QString text = QStringLiteral("same");
        QVERIFY(!Use(text, false, false, [&] { form->close(); }));
        QCOMPARE(text, QStringLiteral("same"));
        QVERIFY(boxes.questions.isEmpty());
    }

    void aChangeFromTheLastUseIsForgotten() {
        QString text = QStringLiteral("x");
        Use(text, false, false, [&] {
            Type(QStringLiteral("y"));
            form->tbCancelClick();
        });
        QVERIFY(!Use(text, false, false, [&] { form->close(); }));
        QVERIFY(boxes.questions.isEmpty());
    }

    void insertAppendsTheFileAtTheEnd() {
        const QString file = home->FilePath(QStringLiteral("lines.txt"));
        WriteAll(file, "first\nsecond");
        dialogs.nextOpen = file;
        QString text = QStringLiteral("abc");
        QVERIFY(Use(text, false, false, [&] {
            QTextCursor cursor = form->Memo->textCursor();
            cursor.setPosition(1);
            form->Memo->setTextCursor(cursor);
            Ctrl(Qt::Key_I);
            QCOMPARE(form->Memo->textCursor().position(), form->Memo->toPlainText().size());
            form->tbAcceptClick();
        }));
        // No break between the text and the file's first line; every file line gets one.
        QCOMPARE(text, QStringLiteral("abcfirst\r\nsecond\r\n"));
        QCOMPARE(dialogs.openTitles, QStringList{QStringLiteral("Open a text file")});
    }

    void openReplacesTheTextWithCrLfLineEnds() {
        const QString file = home->FilePath(QStringLiteral("mixed.txt"));
        WriteAll(file, "a\rb\nc\r\n\xC3\xA9");
        dialogs.nextOpen = file;
        QString text = QStringLiteral("gone");
        QVERIFY(Use(text, false, false, [&] {
            QTest::mouseClick(Button("tbOpen"), Qt::LeftButton);
            QVERIFY(form->Modified());
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("a\r\nb\r\nc\r\n\u00E9"));
    }

    void aCancelledDialogDoesNothing() {
        QString text = QStringLiteral("kept");
        QVERIFY(!Use(text, false, false, [&] {
            Ctrl(Qt::Key_O);
            Ctrl(Qt::Key_I);
            form->tbSaveAsClick();
            QVERIFY(!form->Modified());
            form->close();
        }));
        QCOMPARE(dialogs.openTitles.size(), 2);
        QVERIFY(boxes.questions.isEmpty());
    }

    void saveWritesEveryLineWithCrLf() {
        const QString file = home->FilePath(QStringLiteral("saved.txt"));
        WriteAll(file, "an older and much longer text than the new one");
        dialogs.nextSave = file;
        QString text = QStringLiteral("one\r\ntwo");
        QVERIFY(!Use(text, false, false, [&] {
            QTest::mouseClick(Button("tbSaveAs"), Qt::LeftButton);
            form->tbCancelClick();
        }));
        QCOMPARE(ReadAll(file), QByteArray("one\r\ntwo\r\n"));
        QCOMPARE(dialogs.saveSetups.at(0).Title, QStringLiteral("Save to a text file"));
        QCOMPARE(dialogs.saveSetups.at(0).DefaultSuffix, QStringLiteral("txt"));

        // A text ending in a break has no further empty line; an empty text, no line at all.
        for (const auto& [memo, saved] : {std::pair{QStringLiteral("a\r\n"), QByteArray("a\r\n")},
                                          std::pair{QString(), QByteArray()},
                                          std::pair{QStringLiteral("\r\n"), QByteArray("\r\n")}}) {
            QString t = memo;
            Use(t, false, false, [&] {
                form->tbSaveAsClick();
                form->tbCancelClick();
            });
            QCOMPARE(ReadAll(file), saved);
        }
        QVERIFY(boxes.errors.isEmpty());
    }

    void fileErrorsAreToldByName() {
        const QString folder = home->FilePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkdir(folder));
        dialogs.nextOpen = folder;
        dialogs.nextSave = folder;
        QString text = QStringLiteral("kept");
        QVERIFY(!Use(text, false, false, [&] {
            form->tbOpenClick();
            form->tbInsertClick();
            form->tbSaveAsClick();
            QCOMPARE(form->Memo->toPlainText(), QStringLiteral("kept"));
            form->tbCancelClick();
        }));
        QCOMPARE(boxes.errors.size(), 3);
        for (const QString& error : boxes.errors)
            QVERIFY2(error.contains(folder), qPrintable(error));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void ctrlDigitsInsertParameterKeysEvenWithTheBarHidden() {
        QString text;
        QVERIFY(Use(text, false, false, [&] {
            QVERIFY(!form->ToolBar5->isVisible());
            QVERIFY(!form->pmInsertParameter->menuAction()->isEnabled());
            Ctrl(Qt::Key_1);
            Type(QStringLiteral(" "));
            Ctrl(Qt::Key_0);
            Type(QStringLiteral(" "));
            Ctrl(Qt::Key_9);
            // The keypad's digits and Ctrl with Shift are no parameter keys.
            QTest::keyClick(form->Memo, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
            Ctrl(Qt::Key_2, Qt::ShiftModifier);
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("~title ~index ~folder"));
    }

    void theToolBarsAndSubmenusFollowTheFlags() {
        QString text;
        Use(text, true, false, [&] {
            QVERIFY(form->ToolBar4->isVisible());
            QVERIFY(!form->ToolBar5->isVisible());
            QVERIFY(form->pmInsertWildcard->menuAction()->isEnabled());
            QVERIFY(!form->pmInsertParameter->menuAction()->isEnabled());
            form->tbCancelClick();
        });
        Use(text, false, true, [&] {
            QVERIFY(!form->ToolBar4->isVisible());
            QVERIFY(form->ToolBar5->isVisible());
            QVERIFY(!form->pmInsertWildcard->menuAction()->isEnabled());
            QVERIFY(form->pmInsertParameter->menuAction()->isEnabled());
            form->tbCancelClick();
        });
    }

    void markersReplaceTheSelection() {
        QString text = QStringLiteral("abcdef");
        QVERIFY(Use(text, true, true, [&] {
            QTextCursor cursor = form->Memo->textCursor();
            cursor.setPosition(2);
            cursor.setPosition(4, QTextCursor::KeepAnchor);
            form->Memo->setTextCursor(cursor);
            QTest::mouseClick(Button("tbID3Artist"), Qt::LeftButton);
            QTest::mouseClick(Button("tbTextJok"), Qt::LeftButton);
            QTest::mouseClick(Button("tbOpenVar"), Qt::LeftButton);
            QTest::mouseClick(Button("tbCloseVar"), Qt::LeftButton);
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("ab~artist*{}ef"));
    }

    void markersAreReadAtEachInsertion() {
        TInsertMarkers markers;
        form->SetMarkerSource([&] { return markers; });
        QString text;
        QVERIFY(Use(text, true, true, [&] {
            form->tbMarkerClick(TMarker::LetterJoker);
            markers.LetterJoker = U"#";
            markers.ParameterKeys[7] = U"%name";
            form->tbMarkerClick(TMarker::LetterJoker);
            QTest::mouseClick(Button("tbDigitJok"), Qt::LeftButton);
            QTest::mouseClick(Button("tbNumJok"), Qt::LeftButton);
            QTest::mouseClick(Button("tbFName"), Qt::LeftButton);
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("?#^&%name"));
    }

    void thePopupEntriesActAsTheButtons() {
        QCOMPARE(form->PopUp->findChild<QAction*>(QStringLiteral("pmSelectAll"))->text(),
                 QStringLiteral("Select All"));
        QStringList wildcardEntries;
        for (QAction* entry : form->pmInsertWildcard->actions())
            wildcardEntries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
        QCOMPARE(wildcardEntries,
                 (QStringList{"Insert character wildcard (?)", "Insert text wildcard (*)",
                              "Insert digit wildcard (^)", "Insert number wildcard (&&)", "|",
                              "Open variable ({)", "Close variable (})"}));
        QStringList parameterEntries;
        for (QAction* entry : form->pmInsertParameter->actions())
            parameterEntries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
        QCOMPARE(parameterEntries,
                 (QStringList{"ID3 Title", "ID3 Artist", "ID3 Album", "ID3 Comment", "ID3 Year",
                              "ID3 Track number", "ID3 Genre", "|", "File name", "Directory path",
                              "|", "Item index"}));
        QString text;
        QVERIFY(Use(text, true, true, [&] {
            form->findChild<QAction*>(QStringLiteral("pmParam8"))->trigger();
            form->findChild<QAction*>(QStringLiteral("pmWildcard3"))->trigger();
            form->findChild<QAction*>(QStringLiteral("pmParam5"))->trigger();
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("~folder&~num"));
    }

    void undoIsOneStepThatASecondUndoTakesBack() {
        QString text = QStringLiteral("start ");
        QVERIFY(Use(text, false, false, [&] {
            // Nothing to undo yet: the loaded text stays.
            Ctrl(Qt::Key_Z);
            QCOMPARE(form->Memo->toPlainText(), QStringLiteral("start "));
            Type(QStringLiteral("typed"));
            Ctrl(Qt::Key_Z);
            QCOMPARE(form->Memo->toPlainText(), QStringLiteral("start "));
            QTest::mouseClick(Button("tbUndo"), Qt::LeftButton);
            QCOMPARE(form->Memo->toPlainText(), QStringLiteral("start typed"));
            Ctrl(Qt::Key_Z);
            QCOMPARE(form->Memo->toPlainText(), QStringLiteral("start "));
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("start "));
    }

    void clipboardKeys() {
        QString text = QStringLiteral("cut me");
        QVERIFY(Use(text, false, false, [&] {
            Ctrl(Qt::Key_A);
            Ctrl(Qt::Key_X);
            QVERIFY(form->Memo->toPlainText().isEmpty());
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cut me"));
            Ctrl(Qt::Key_V);
            Ctrl(Qt::Key_V);
            form->pmSelectAllClick();
            form->tbCopyClick();
            form->tbAcceptClick();
        }));
        QCOMPARE(text, QStringLiteral("cut mecut me"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cut mecut me"));
    }

    void theFieldReceivesTheEditedText() {
        TSearchReplacePanel panel;
        panel.SetFieldEditor(
            [&](QString& t, bool w, bool p) { return form->EditFieldText(t, w, p); });
        panel.chParamsSR->setChecked(true);
        panel.edReplaceWith->setEditText(QStringLiteral("~title"));
        panel.show();
        QTimer::singleShot(0, form.get(), [&] {
            QVERIFY(form->ToolBar5->isVisible());
            QVERIFY(!form->ToolBar4->isVisible());
            QTest::keyClick(form->Memo, Qt::Key_Return);
            Ctrl(Qt::Key_2);
            form->tbAcceptClick();
        });
        QTest::mouseClick(panel.EdReplaceWithExp, Qt::LeftButton);
        QCOMPARE(panel.edReplaceWith->currentText(), QStringLiteral("~title\r\n~artist"));
    }
};

QTEST_MAIN(EditFormTest)
#include "EditFormTest.moc"
