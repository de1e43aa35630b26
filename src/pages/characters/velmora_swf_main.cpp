// velmora-swf: what the program's SWF player sees in a file.
//   velmora-swf info FILE                         version, size, frame rate, frames, tags
//   velmora-swf render FILE FRAME OUT.png [WIDTH] one frame (from 1, or "last") as PNG
// Exit status: 0 done, 1 the file cannot be played or the image not written, 2 usage.
#include <QCoreApplication>
#include <QImage>
#include <QTextStream>
#include <cstdio>

#include "pages/characters/swf_painter.h"
#include "services/swf_reader.h"

namespace {

using namespace velmora;

// One stream each for stdout and stderr, made on first use and shared by every caller.
QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

// Returns exit status 2 so that callers can return it directly.
int Usage() {
    Err() << "usage: velmora-swf info FILE\n"
             "       velmora-swf render FILE FRAME OUT.png [WIDTH]\n"
             "FRAME counts from 1; \"last\" names the last frame.\n";
    return 2;
}

// Reports the reader's detail on stderr when the file cannot be played, and returns null then.
std::shared_ptr<const swf::Movie> Load(const QString& path) {
    const swf::ReadResult r = swf::ReadSwfFile(path);
    if (!r.movie) Err() << "cannot play: " << path << ": " << r.detail << "\n";
    return r.movie;
}

QString Number(double v) {
    // Six significant digits: 24.0 prints as 24 and 1/3 as 0.333333.
    return QString::number(v, 'g', 6);
}

int Info(const QString& path) {
    const auto movie = Load(path);
    if (!movie) return 1;
    const swf::Rect& f = movie->frameSize;
    QTextStream& o = Out();
    o << "file: " << path << "\n";
    o << "signature: " << (movie->compressed ? "CWS (zlib)" : "FWS") << "\n";
    o << "version: " << movie->version << "\n";
    o << "length: " << movie->fileLength << " bytes (" << movie->storedBytes << " stored)\n";
    // Twips to pixels, 20 to a pixel.
    o << "size: " << Number(f.width() / 20.0) << " x " << Number(f.height() / 20.0) << " px\n";
    o << "frame rate: " << Number(movie->frameRate) << " fps\n";
    // Both the counted frames and the header's declared count are printed, so a mismatch shows.
    o << "frames: " << movie->frames() << " (declared " << movie->headerFrames << ")\n";
    o << "characters: " << movie->shapes.size() << " shapes, " << movie->sprites.size()
      << " sprites, " << movie->bitmaps.size() << " bitmaps, " << movie->sounds.size()
      << " sounds\n";
    // streamStartFrame counts from 0; it is printed from 1, like the render command's FRAME.
    o << "stream sound: "
      << (movie->streamMp3.isEmpty() ? QStringLiteral("none")
                                     : QStringLiteral("MP3, %1 bytes from frame %2")
                                           .arg(movie->streamMp3.size())
                                           .arg(movie->streamStartFrame + 1))
      << "\n";
    o << "tags:\n";
    // One line per tag code with its count, in tagCounts' own order.
    for (const auto& [code, count] : movie->tagCounts) {
        o << "  " << swf::TagName(code) << " (" << code << "): " << count << "\n";
    }
    return 0;
}

int Render(const QString& path, const QString& frameText, const QString& out,
           const QString& widthText) {
    bool ok = true;
    // An absent WIDTH means 0, the stage's own width; text that is not a number, a negative width
    // or one over 8192 is a usage error.
    const int width = widthText.isEmpty() ? 0 : widthText.toInt(&ok);
    if (!ok || width < 0 || width > 8192) return Usage();
    const auto movie = Load(path);
    if (!movie) return 1;
    const int frames = movie->frames();
    // "last" maps to frames, the last frame counted from 1; for a movie without frames that is 0
    // and fails the range check below.
    const int frame = frameText == QLatin1String("last") ? frames : frameText.toInt(&ok);
    if (!ok) return Usage();
    // A frame out of range gives exit 1, not 2, because the limit depends on the movie.
    if (frame < 1 || frame > frames) {
        Err() << "frame " << frameText << " is not between 1 and " << frames << "\n";
        return 1;
    }
    SwfPainter painter(movie);
    if (!painter.prepare()) {
        Err() << "cannot play: " << path << ": a bitmap does not decode\n";
        return 1;
    }
    swf::Playhead playhead(movie);
    // The playhead counts from 0 and the command line from 1, so FRAME 1 seeks to 0.
    playhead.seek(frame - 1);
    const QImage image = painter.render(playhead, width);
    // A null image counts as a write failure too.
    if (image.isNull() || !image.save(out, "PNG")) {
        Err() << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing into an image needs no screen.
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name; anything other than exactly "info FILE" or "render" with
    // three or four more arguments gets the usage.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("info")) return Info(args[1]);
    if ((args.size() == 4 || args.size() == 5) && args[0] == QLatin1String("render")) {
        // args.value(4) is an empty string when WIDTH is absent.
        return Render(args[1], args[2], args[3], args.value(4));
    }
    return Usage();
}
