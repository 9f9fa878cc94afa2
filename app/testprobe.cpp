// Built into the program only in the test configuration (MORVESSA_TEST_PROBE):
// lets a test that drives the real executable from outside, through the
// window system, read what the calculator window shows. After every click on
// "계산" what the two boxes hold and the fourteen result captions go, one
// "name=text" line each, to the file named by MORVESSA_PROBE_FILE: the test
// tells input that the window system lost from a wrong result. Without that
// variable it does nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QWidget>

namespace {

// The two boxes, then the fourteen result labels; each shows a "text".
constexpr const char *kControls[] = {"T1", "T2", "La13", "L1",  "L2",  "L3",  "L4",  "L5",
                                     "L6", "L7", "L8",   "L9",  "L10", "L11", "L12", "L13"};

void writeResults(const QWidget &calculator, const QString &path)
{
    QByteArray lines;
    for (const char *name : kControls) {
        const auto *control = calculator.findChild<QWidget *>(QString::fromLatin1(name));
        lines += QByteArray(name) + '='
            + (control ? control->property("text").toString().toUtf8() : "(missing)") + '\n';
    }
    QSaveFile file(path); // the test polls the file: it sees all lines or none
    if (file.open(QIODevice::WriteOnly)) {
        file.write(lines);
        file.commit();
    }
}

// Hooks "계산" of each calculator window as it first shows; the hook is
// connected after the window's own handler, so it reads the finished captions.
class Probe final : public QObject
{
public:
    Probe(QString path, QObject *parent) : QObject(parent), path_(std::move(path)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Form2")
            && !watched->property(kHooked).toBool()) {
            watched->setProperty(kHooked, true);
            auto *calculator = static_cast<QWidget *>(watched);
            if (auto *button = calculator->findChild<QPushButton *>(QStringLiteral("Co1")))
                connect(button, &QPushButton::clicked, this,
                        [calculator, path = path_] { writeResults(*calculator, path); });
        }
        return false;
    }

private:
    static constexpr const char *kHooked = "_morvessa_probe";
    QString path_;
};

void installProbe()
{
    const QString path = qEnvironmentVariable("MORVESSA_PROBE_FILE");
    if (!path.isEmpty())
        qApp->installEventFilter(new Probe(path, qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
