// The sound player: finds the embedded WAV files by name and plays them through the sound
// module, which it loads and runs on a thread of its own.
#include "app/waveplayer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <utility>

namespace {

// Calls back once, just after the first paint of any window.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void()> onPaint) : onPaint_(std::move(onPaint))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && onPaint_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the paint has finished, not inside it.
            QTimer::singleShot(0, this, std::exchange(onPaint_, {}));
        }
        return false;
    }

private:
    std::function<void()> onPaint_;
};

// A thread stuck in a sound server that never answers is left to run out on its own: waiting for
// it would hold up the end of the program, and destroying a running thread is fatal. Kept here
// so that it stays reachable until the process ends.
QThread* abandonedThread = nullptr;

} // namespace

QByteArray soundResource(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QDir folder(QStringLiteral(":/sounds"));
    for (const QString& entry : folder.entryList(QDir::Files)) {
        if (QFileInfo(entry).completeBaseName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder.filePath(entry));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

bool parseWave(const QByteArray& file, PcmSound* sound)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false, haveData = false;
    PcmSound result;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const auto size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        if (size > quint32(file.size() - body))
            return false;
        if (id == "fmt ") {
            if (size < 16 || qFromLittleEndian<quint16>(file.constData() + body) != 1)
                return false;
            result.channels = qFromLittleEndian<quint16>(file.constData() + body + 2);
            result.sampleRate = int(qFromLittleEndian<quint32>(file.constData() + body + 4));
            result.bitsPerSample = qFromLittleEndian<quint16>(file.constData() + body + 14);
            haveFormat = true;
        } else if (id == "data") {
            result.samples = file.mid(body, size);
            haveData = true;
        }
        at = body + qsizetype(size) + (size & 1);
    }
    if (!haveFormat || !haveData || result.channels < 1 || result.channels > 2 || result.sampleRate < 1000
        || result.sampleRate > 192000 || (result.bitsPerSample != 8 && result.bitsPerSample != 16))
        return false;
    const int frameBytes = result.channels * result.bitsPerSample / 8;
    result.samples.truncate(result.samples.size() - result.samples.size() % frameBytes);
    if (sound) {
        sound->sampleRate = result.sampleRate;
        sound->channels = result.channels;
        sound->bitsPerSample = result.bitsPerSample;
        sound->samples = std::move(result.samples);
    }
    return true;
}

SoundPlayer::SoundPlayer(std::function<std::unique_ptr<SoundOutput>()> makeOutput, std::function<void()> alert)
    : makeOutput_(std::move(makeOutput)), alert_(std::move(alert))
{
}

SoundPlayer::~SoundPlayer() = default;

SoundOutput& SoundPlayer::output()
{
    if (!output_)
        output_ = makeOutput_();
    return *output_;
}

void SoundPlayer::play(const QString& name)
{
    const QString key = name.toLower();
    auto found = sounds_.find(key);
    if (found == sounds_.end()) {
        PcmSound sound;
        sound.name = name.toUpper();
        if (!parseWave(soundResource(name), &sound)) {
            // Like any new request the alert cuts off what is playing.
            output().stop();
            if (alert_)
                alert_();
            return;
        }
        found = sounds_.insert(key, sound);
    }
    output().stop();
    output().start(*found);
}

// What the main thread and the output's thread share; `output` is touched only on the output's
// thread.
struct BackgroundOutput::Shared {
    Loader load;
    std::unique_ptr<SoundOutput> output;
    std::atomic<quint64> answered{0};
    std::atomic<bool> givenUp{false};
};

BackgroundOutput::BackgroundOutput(Loader load, int answerMs)
    : shared_(std::make_shared<Shared>()), answerMs_(answerMs), watchdog_(std::make_unique<QTimer>())
{
    shared_->load = std::move(load);
    watchdog_->setSingleShot(true);
    watchdog_->callOnTimeout([this] { checkAnswers(); });
}

BackgroundOutput::~BackgroundOutput()
{
    firstPaintWatch_.reset();
    if (!thread_)
        return;
    // What is queued is carried out first, which a healthy thread does at once; the output then
    // goes with the thread's end, on its own thread.
    if (givenUp_)
        thread_->quit();
    else
        QMetaObject::invokeMethod(worker_, [thread = thread_] { thread->quit(); }, Qt::QueuedConnection);
    // A thread already given up is most likely still stuck; a healthy one ends at once.
    if (thread_->wait(QDeadlineTimer(givenUp_ ? 250 : answerMs_))) {
        delete worker_;
        delete thread_;
    } else {
        abandonedThread = thread_;
    }
}

void BackgroundOutput::prepare()
{
    if (thread_ || givenUp_)
        return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("Sound"));
    worker_ = new QObject;
    worker_->moveToThread(thread_);
    // The output's sound objects belong to its thread, so they are destroyed there too.
    QObject::connect(thread_, &QThread::finished, worker_, [shared = shared_] { shared->output.reset(); },
                     Qt::DirectConnection);
    thread_->start();
    post([](Shared& shared) { shared.output = shared.load(); });
}

void BackgroundOutput::prepareAfterFirstPaint()
{
    if (thread_ || givenUp_ || !QCoreApplication::instance())
        return;
    firstPaintWatch_ = std::make_unique<FirstPaintWatch>([this] { prepare(); });
}

void BackgroundOutput::start(const PcmSound& sound)
{
    prepare();
    post([sound](Shared& shared) {
        if (shared.output)
            shared.output->start(sound);
    });
}

void BackgroundOutput::stop()
{
    prepare();
    post([](Shared& shared) {
        if (shared.output)
            shared.output->stop();
    });
}

void BackgroundOutput::post(std::function<void(Shared&)> step)
{
    if (givenUp_)
        return;
    ++posted_;
    QMetaObject::invokeMethod(
        worker_,
        [shared = shared_, step = std::move(step)] {
            if (!shared->givenUp)
                step(*shared);
            ++shared->answered;
        },
        Qt::QueuedConnection);
    if (!watchdog_->isActive()) {
        answeredBefore_ = shared_->answered;
        watchdog_->start(answerMs_);
    }
}

// A thread that answered nothing since the last look is stuck, most likely in a sound server
// that accepted the connection and never replies.
void BackgroundOutput::checkAnswers()
{
    const quint64 answered = shared_->answered;
    if (answered == posted_)
        return;
    if (answered == answeredBefore_) {
        givenUp_ = true;
        shared_->givenUp = true;
        thread_->quit();
        return;
    }
    answeredBefore_ = answered;
    watchdog_->start(answerMs_);
}

QStringList soundModuleCandidates(const QString& programFolder)
{
    const QDir folder(programFolder);
    const QString name = QString::fromLatin1(kSoundModuleFileName);
    return {QDir::cleanPath(folder.filePath(name)),
            QDir::cleanPath(folder.filePath(QStringLiteral("../lib/kugelwirr/modules/") + name))};
}

QStringList soundModuleCandidates()
{
    return soundModuleCandidates(QCoreApplication::applicationDirPath());
}

std::unique_ptr<SoundOutput> loadSoundModule(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the output's code must stay as long as the output.
        QLibrary module(path);
        const auto create = reinterpret_cast<CreateSoundOutput>(module.resolve(kCreateSoundOutputSymbol));
        if (create)
            return std::unique_ptr<SoundOutput>(create());
        qWarning("Kugelwirr: Soundmodul %s nicht ladbar: %s", qPrintable(QDir::toNativeSeparators(path)),
                 qPrintable(module.errorString()));
    }
    qWarning("Kugelwirr: kein Soundmodul gefunden, das Spiel bleibt stumm");
    return nullptr;
}

std::unique_ptr<WavePlayer> createWavePlayer(const QStringList& modulePaths)
{
    auto output = std::make_unique<BackgroundOutput>([modulePaths] { return loadSoundModule(modulePaths); });
    output->prepareAfterFirstPaint();
    // The player asks for its output at the first sound; it is this one, perhaps loaded by then.
    auto pending = std::make_shared<std::unique_ptr<SoundOutput>>(std::move(output));
    return std::make_unique<SoundPlayer>([pending] { return std::move(*pending); }, [] { QApplication::beep(); });
}
