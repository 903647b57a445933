#include "ui/FieldEditorWindow.h"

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

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

class FieldEditorWindowTest : public QObject, EditorFixture {
    Q_OBJECT

    QToolButton* button(const char* name) const {
        return m_form->findChild<QToolButton*>(QString::fromLatin1(name));
    }

    // One use of the editor with script run while it is shown; a script that leaves it open
    // (a failed check) has it cancelled so the test ends.
    bool use(QString& text, bool wildcards, bool params, const std::function<void()>& script) {
        QTimer::singleShot(0, m_form.get(), [this, script] {
            script();
            if (m_form->isVisible()) {
                QTest::qFail("the editor was left open", __FILE__, __LINE__);
                m_form->onCancel();
            }
        });
        return m_form->editFieldText(text, wildcards, params);
    }

    void type(const QString& text) { QTest::keyClicks(m_form->memo, text); }
    void ctrl(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
        QTest::keyClick(m_form->memo, key, Qt::ControlModifier | more);
    }

private slots:
    void init() { makeEditor(); }
    void cleanup() { dropEditor(); }

    void theWindowAndItsButtons() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Editor"));
        QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
        struct Button {
            const char* name;
            const char* hint;
            int width;
        };
        const Button buttons[] = {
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
            QToolButton* theButton = button(b.name);
            QVERIFY2(theButton != nullptr, b.name);
            QCOMPARE(theButton->toolTip(), QString::fromLatin1(b.hint));
            QCOMPARE(theButton->size(), QSize(b.width, 31));
            QCOMPARE(theButton->iconSize(), QSize(25, 25));
            QCOMPARE(theButton->focusPolicy(), Qt::NoFocus);
        }
        QString text;
        use(text, true, true, [&] {
            QCOMPARE(m_form->pos(), QPoint(309, 137));
            QCOMPARE(m_form->memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            m_form->onCancel();
        });
    }

    void acceptGivesBackTheLinesJoinedByCrLf() {
        QString text = QStringLiteral("one");
        const bool accepted = use(text, false, false, [&] {
            QCOMPARE(m_form->memo->textCursor().position(), 3); // the caret after the text
            QTest::keyClick(m_form->memo, Qt::Key_Return);
            type(QStringLiteral("two"));
            QTest::keyClick(m_form->memo, Qt::Key_Return);
            type(QStringLiteral("three"));
            QTest::mouseClick(button("tbAccept"), Qt::LeftButton);
        });
        QVERIFY(accepted);
        QCOMPARE(text, QStringLiteral("one\r\ntwo\r\nthree"));
        QVERIFY(m_form->memo->toPlainText().isEmpty());
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_boxes.questions.isEmpty());
    }

    void theFieldsLineBreaksComeInAndGoBack() {
        QString text = QStringLiteral("a\r\nb\rc\nd");
        QVERIFY(use(text, false, false, [&] {
            QCOMPARE(m_form->memo->document()->blockCount(), 4);
            ctrl(Qt::Key_S);
        }));
        QCOMPARE(text, QStringLiteral("a\r\nb\r\nc\r\nd"));
    }

    void escAndCancelAskNothingAndChangeNothing() {
        for (const bool byKey : {true, false}) {
            QString text = QStringLiteral("kept");
            const bool accepted = use(text, false, false, [&] {
                type(QStringLiteral(" changed"));
                if (byKey)
                    QTest::keyClick(m_form->memo, Qt::Key_Escape, Qt::ShiftModifier);
                else
                    QTest::mouseClick(button("tbCancel"), Qt::LeftButton);
            });
            QVERIFY(!accepted);
            QCOMPARE(text, QStringLiteral("kept"));
            QVERIFY(m_boxes.questions.isEmpty());
            QVERIFY(m_form->memo->toPlainText().isEmpty());
        }
    }

    void closingAfterAChangeAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        QTest::newRow("Yes") << int(Answer::Yes) << true << QStringLiteral("old new");
        QTest::newRow("No") << int(Answer::No) << false << QStringLiteral("old");
    }

    void closingAfterAChangeAsks() {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        m_boxes.answers = {static_cast<Answer>(answer)};
        QString text = QStringLiteral("old");
        QCOMPARE(use(text, false, false,
                     [&] {
                         type(QStringLiteral(" new"));
                         m_form->close();
                     }),
                 accepted);
        QCOMPARE(text, result);
        QCOMPARE(m_boxes.questions, QStringList{QStringLiteral("Do you wish to apply changes?")});
    }

    void cancelInTheQuestionKeepsTheEditorOpen() {
        m_boxes.answers = {Answer::Cancel};
        QString text = QStringLiteral("old");
        QVERIFY(use(text, false, false, [&] {
            type(QStringLiteral("!"));
            QVERIFY(!m_form->close());
            QVERIFY(m_form->isVisible());
            QCOMPARE(m_form->memo->toPlainText(), QStringLiteral("old!"));
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("old!"));
        QCOMPARE(m_boxes.questions.size(), 1);
    }

    void closingWithoutAChangeAsksNothing() {
        QString text = QStringLiteral("same");
        QVERIFY(!use(text, false, false, [&] { m_form->close(); }));
        QCOMPARE(text, QStringLiteral("same"));
        QVERIFY(m_boxes.questions.isEmpty());
    }

    void aChangeFromTheLastUseIsForgotten() {
        QString text = QStringLiteral("x");
        use(text, false, false, [&] {
            type(QStringLiteral("y"));
            m_form->onCancel();
        });
        QVERIFY(!use(text, false, false, [&] { m_form->close(); }));
        QVERIFY(m_boxes.questions.isEmpty());
    }

    void insertAppendsTheFileAtTheEnd() {
        const QString file = m_home->filePath(QStringLiteral("lines.txt"));
        writeAll(file, "first\nsecond");
        m_dialogs.nextOpen = file;
        QString text = QStringLiteral("abc");
        QVERIFY(use(text, false, false, [&] {
            QTextCursor cursor = m_form->memo->textCursor();
            cursor.setPosition(1);
            m_form->memo->setTextCursor(cursor);
            ctrl(Qt::Key_I);
            QCOMPARE(m_form->memo->textCursor().position(), m_form->memo->toPlainText().size());
            m_form->onAccept();
        }));
        // No break between the text and the file's first line; every file line gets one.
        QCOMPARE(text, QStringLiteral("abcfirst\r\nsecond\r\n"));
        QCOMPARE(m_dialogs.openTitles, QStringList{QStringLiteral("Open a text file")});
    }

    void openReplacesTheTextWithCrLfLineEnds() {
        const QString file = m_home->filePath(QStringLiteral("mixed.txt"));
        writeAll(file, "a\rb\nc\r\n\xC3\xA9");
        m_dialogs.nextOpen = file;
        QString text = QStringLiteral("gone");
        QVERIFY(use(text, false, false, [&] {
            QTest::mouseClick(button("tbOpen"), Qt::LeftButton);
            QVERIFY(m_form->modified());
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("a\r\nb\r\nc\r\n\u00E9"));
    }

    void aCancelledDialogDoesNothing() {
        QString text = QStringLiteral("kept");
        QVERIFY(!use(text, false, false, [&] {
            ctrl(Qt::Key_O);
            ctrl(Qt::Key_I);
            m_form->onSaveAs();
            QVERIFY(!m_form->modified());
            m_form->close();
        }));
        QCOMPARE(m_dialogs.openTitles.size(), 2);
        QVERIFY(m_boxes.questions.isEmpty());
    }

    void saveWritesEveryLineWithCrLf() {
        const QString file = m_home->filePath(QStringLiteral("saved.txt"));
        writeAll(file, "an older and much longer text than the new one");
        m_dialogs.nextSave = file;
        QString text = QStringLiteral("one\r\ntwo");
        QVERIFY(!use(text, false, false, [&] {
            QTest::mouseClick(button("tbSaveAs"), Qt::LeftButton);
            m_form->onCancel();
        }));
        QCOMPARE(readAll(file), QByteArray("one\r\ntwo\r\n"));
        QCOMPARE(m_dialogs.saveSetups.at(0).title, QStringLiteral("Save to a text file"));
        QCOMPARE(m_dialogs.saveSetups.at(0).defaultSuffix, QStringLiteral("txt"));

        // A text ending in a break has no further empty line; an empty text, no line at all.
        for (const auto& [memo, saved] : {std::pair{QStringLiteral("a\r\n"), QByteArray("a\r\n")},
                                          std::pair{QString(), QByteArray()},
                                          std::pair{QStringLiteral("\r\n"), QByteArray("\r\n")}}) {
            QString t = memo;
            use(t, false, false, [&] {
                m_form->onSaveAs();
                m_form->onCancel();
            });
            QCOMPARE(readAll(file), saved);
        }
        QVERIFY(m_boxes.errors.isEmpty());
    }

    void fileErrorsAreToldByName() {
        const QString folder = m_home->filePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkdir(folder));
        m_dialogs.nextOpen = folder;
        m_dialogs.nextSave = folder;
        QString text = QStringLiteral("kept");
        QVERIFY(!use(text, false, false, [&] {
            m_form->onOpen();
            m_form->onInsertFile();
            m_form->onSaveAs();
            QCOMPARE(m_form->memo->toPlainText(), QStringLiteral("kept"));
            m_form->onCancel();
        }));
        QCOMPARE(m_boxes.errors.size(), 3);
        for (const QString& error : m_boxes.errors)
            QVERIFY2(error.contains(folder), qPrintable(error));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void ctrlDigitsInsertParameterKeysEvenWithTheBarHidden() {
        QString text;
        QVERIFY(use(text, false, false, [&] {
            QVERIFY(!m_form->toolBar5->isVisible());
            QVERIFY(!m_form->insertParameterMenu->menuAction()->isEnabled());
            ctrl(Qt::Key_1);
            type(QStringLiteral(" "));
            ctrl(Qt::Key_0);
            type(QStringLiteral(" "));
            ctrl(Qt::Key_9);
            // The keypad's digits and Ctrl with Shift are no parameter keys.
            QTest::keyClick(m_form->memo, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
            ctrl(Qt::Key_2, Qt::ShiftModifier);
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("~title ~index ~folder"));
    }

    void theToolBarsAndSubmenusFollowTheFlags() {
        QString text;
        use(text, true, false, [&] {
            QVERIFY(m_form->toolBar4->isVisible());
            QVERIFY(!m_form->toolBar5->isVisible());
            QVERIFY(m_form->insertWildcardMenu->menuAction()->isEnabled());
            QVERIFY(!m_form->insertParameterMenu->menuAction()->isEnabled());
            m_form->onCancel();
        });
        use(text, false, true, [&] {
            QVERIFY(!m_form->toolBar4->isVisible());
            QVERIFY(m_form->toolBar5->isVisible());
            QVERIFY(!m_form->insertWildcardMenu->menuAction()->isEnabled());
            QVERIFY(m_form->insertParameterMenu->menuAction()->isEnabled());
            m_form->onCancel();
        });
    }

    void markersReplaceTheSelection() {
        QString text = QStringLiteral("abcdef");
        QVERIFY(use(text, true, true, [&] {
            QTextCursor cursor = m_form->memo->textCursor();
            cursor.setPosition(2);
            cursor.setPosition(4, QTextCursor::KeepAnchor);
            m_form->memo->setTextCursor(cursor);
            QTest::mouseClick(button("tbID3Artist"), Qt::LeftButton);
            QTest::mouseClick(button("tbTextJok"), Qt::LeftButton);
            QTest::mouseClick(button("tbOpenVar"), Qt::LeftButton);
            QTest::mouseClick(button("tbCloseVar"), Qt::LeftButton);
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("ab~artist*{}ef"));
    }

    void markersAreReadAtEachInsertion() {
        InsertMarkers markers;
        m_form->setMarkerSource([&] { return markers; });
        QString text;
        QVERIFY(use(text, true, true, [&] {
            m_form->onMarker(Marker::LetterJoker);
            markers.letterJoker = U"#";
            markers.parameterKeys[7] = U"%name";
            m_form->onMarker(Marker::LetterJoker);
            QTest::mouseClick(button("tbDigitJok"), Qt::LeftButton);
            QTest::mouseClick(button("tbNumJok"), Qt::LeftButton);
            QTest::mouseClick(button("tbFName"), Qt::LeftButton);
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("?#^&%name"));
    }

    void thePopupEntriesActAsTheButtons() {
        QCOMPARE(m_form->popUp->findChild<QAction*>(QStringLiteral("pmSelectAll"))->text(),
                 QStringLiteral("Select All"));
        QStringList wildcardEntries;
        for (QAction* entry : m_form->insertWildcardMenu->actions())
            wildcardEntries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
        QCOMPARE(wildcardEntries,
                 (QStringList{"Insert character wildcard (?)", "Insert text wildcard (*)",
                              "Insert digit wildcard (^)", "Insert number wildcard (&&)", "|",
                              "Open variable ({)", "Close variable (})"}));
        QStringList parameterEntries;
        for (QAction* entry : m_form->insertParameterMenu->actions())
            parameterEntries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
        QCOMPARE(parameterEntries,
                 (QStringList{"ID3 Title", "ID3 Artist", "ID3 Album", "ID3 Comment", "ID3 Year",
                              "ID3 Track number", "ID3 Genre", "|", "File name", "Directory path",
                              "|", "Item index"}));
        QString text;
        QVERIFY(use(text, true, true, [&] {
            m_form->findChild<QAction*>(QStringLiteral("pmParam8"))->trigger();
            m_form->findChild<QAction*>(QStringLiteral("pmWildcard3"))->trigger();
            m_form->findChild<QAction*>(QStringLiteral("pmParam5"))->trigger();
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("~folder&~num"));
    }

    void undoIsOneStepThatASecondUndoTakesBack() {
        QString text = QStringLiteral("start ");
        QVERIFY(use(text, false, false, [&] {
            // Nothing to undo yet: the loaded text stays.
            ctrl(Qt::Key_Z);
            QCOMPARE(m_form->memo->toPlainText(), QStringLiteral("start "));
            type(QStringLiteral("typed"));
            ctrl(Qt::Key_Z);
            QCOMPARE(m_form->memo->toPlainText(), QStringLiteral("start "));
            QTest::mouseClick(button("tbUndo"), Qt::LeftButton);
            QCOMPARE(m_form->memo->toPlainText(), QStringLiteral("start typed"));
            ctrl(Qt::Key_Z);
            QCOMPARE(m_form->memo->toPlainText(), QStringLiteral("start "));
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("start "));
    }

    void clipboardKeys() {
        QString text = QStringLiteral("cut me");
        QVERIFY(use(text, false, false, [&] {
            ctrl(Qt::Key_A);
            ctrl(Qt::Key_X);
            QVERIFY(m_form->memo->toPlainText().isEmpty());
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cut me"));
            ctrl(Qt::Key_V);
            ctrl(Qt::Key_V);
            m_form->onSelectAll();
            m_form->onCopy();
            m_form->onAccept();
        }));
        QCOMPARE(text, QStringLiteral("cut mecut me"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cut mecut me"));
    }

    void theFieldReceivesTheEditedText() {
        SearchReplacePanel panel;
        panel.setFieldEditor(
            [&](QString& t, bool w, bool p) { return m_form->editFieldText(t, w, p); });
        panel.paramsBox->setChecked(true);
        panel.replaceWithEdit->setEditText(QStringLiteral("~title"));
        panel.show();
        QTimer::singleShot(0, m_form.get(), [&] {
            QVERIFY(m_form->toolBar5->isVisible());
            QVERIFY(!m_form->toolBar4->isVisible());
            QTest::keyClick(m_form->memo, Qt::Key_Return);
            ctrl(Qt::Key_2);
            m_form->onAccept();
        });
        QTest::mouseClick(panel.replaceWithEditorButton, Qt::LeftButton);
        QCOMPARE(panel.replaceWithEdit->currentText(), QStringLiteral("~title\r\n~artist"));
    }
};

QTEST_MAIN(FieldEditorWindowTest)
#include "FieldEditorWindowTest.moc"
