// The shared scenario table and the seeded random scripts on the Qt dialog.
#include "dialog_fixture.h"
#include "scenarios.h"

using namespace dialog_test;
using namespace tavrino::testing;

namespace {

class QtDriver : public Driver {
public:
    explicit QtDriver(QDialog* dlg) : m_dlg(dlg) {}
    void Play(const Step& step) override {
        if (step.kind == Step::Kind::Shift) {
            QTest::mouseClick(Button(m_dlg, ButtonOf(step.direction, step.count)), Qt::LeftButton);
            return;
        }
        QLineEdit* edit = Field(m_dlg, ControlOf(step.field));
        switch (step.kind) {
        case Step::Kind::Type:
            edit->end(false);
            QTest::keyClicks(edit, QString::fromLatin1(step.text.c_str()));
            break;
        case Step::Kind::Paste: SelectAllAndPaste(edit, QString::fromLatin1(step.text.c_str())); break;
        case Step::Kind::Backspace:
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case Step::Kind::Shift: break;
        }
    }
    tavrino::FieldTexts Fields() override {
        const Shown s = FieldsOf(m_dlg);
        return Fields4(s.decimal.c_str(), s.hex.c_str(), s.binary.c_str(), s.text);
    }

private:
    QDialog* m_dlg;
};

}  // namespace

class ScenariosTest : public QObject {
    Q_OBJECT

private slots:
    void table();
    void randomScriptsAgreeWithTheModel();
};

void ScenariosTest::table() {
    for (const Scenario& scenario : Scenarios()) {
        RunConverter([&](QDialog* dlg) {
            QtDriver driver(dlg);
            const std::string wrong = RunScenario(driver, scenario);
            QVERIFY2(wrong.empty(), wrong.c_str());
        });
    }
}

void ScenariosTest::randomScriptsAgreeWithTheModel() {
    int skipped = 0;
    for (const auto& script : RandomScripts(932, 200, 25)) {
        RunConverter([&](QDialog* dlg) {
            QtDriver driver(dlg);
            const std::string wrong = RunAgainstModel(driver, script, skipped);
            QVERIFY2(wrong.empty(), wrong.c_str());
        });
    }
    QCOMPARE(skipped, 0);  // this platform plays every step as the model does
}

QTEST_MAIN(ScenariosTest)
#include "scenarios_test.moc"
