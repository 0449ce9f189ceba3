// The SDL back end, headless: text measures, drawing, screenshots, the letterbox and the virtual audio.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/sdl/backend.hpp"
#include "platform/sdl/media.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/pixels.hpp"

namespace {

namespace fs = std::filesystem;
using plat::sdl::Backend;
using plat::sdl::BackendOptions;
using plat::sdl::Pixels;

// Runs the SDL back end headless and checks what it measures, draws and plays. The SdlBackend
// fixture writes a small resource folder and builds a Backend over it; tests put objects on its
// display, take a screenshot and count or compare the pixels read back from the PNG. Virtual sound
// follows the times that a test passes to frame, so no test waits for it. The painter test and the
// mixer test build their own painter and mixer instead of going through the Backend.
const fs::path kFixtures = fs::path(ZELVORA_SOURCE_DIR) / "tests" / "fixtures" / "backend";

fs::path freshDir() {
  static std::mt19937_64 rng(std::random_device{}());
  fs::path d = fs::temp_directory_path() / ("zelvora-sdl-" + std::to_string(rng()));
  fs::create_directories(d);
  return d;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, and
// two of those would compare equal, so callers first assert that the screenshot was written.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A mono 16-bit WAV of silence lasting ms.
void writeWav(const fs::path& p, int ms) {
  // Two bytes a sample: 500 ms at 8000 Hz gives 4000 samples and 8000 bytes of data.
  const int rate = 8000, samples = rate * ms / 1000, data = samples * 2;
  std::ofstream out(p, std::ios::binary);
  // Numbers go out as they lie in memory, which is the order WAV wants on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36, then the samples.
  u32(36 + data);
  out << "WAVEfmt ";
  // In order: chunk length, format 1 for PCM, one channel, sample rate, bytes per second, bytes
  // per frame, bits per sample. The comma operator runs the writes from left to right.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(data);
  std::string zeros(data, '\0');
  out.write(zeros.data(), data);
}

// Gives each test a new Backend and scratch folder. A test may call start again for another window
// size; that destroys the first Backend, so the display has to be fetched again and the objects
// made once more.
class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override { start(480, 720); }
  void start(int w, int h) {
    backend.reset();
    dir = freshDir();
    fs::create_directories(dir / "res" / "audio");
    writeWav(dir / "res" / "audio" / "blip.wav", 500);
    // The name says mp3 but the content is no sound, for the checks that a file can be found and
    // still not load.
    std::ofstream(dir / "res" / "audio" / "broken.mp3") << "not a sound";
    BackendOptions o;
    o.headless = true;
    o.windowWidth = w;
    o.windowHeight = h;
    // The scratch folder is searched first, then the fixtures, where checker.png comes from.
    o.resourceRoots = {dir / "res", kFixtures};
    plat::Settings s;
    s.documents = dir / "docs";
    fs::create_directories(s.documents);
    backend = std::make_unique<Backend>(o, s);
  }
  // The back end is destroyed before the folders it was given are deleted.
  void TearDown() override {
    backend.reset();
    fs::remove_all(dir);
  }
  plat::Platform& p() { return backend->platform(); }
  plat::Display& display() { return p().display; }
  // A width of 0 means no wrapping. The text is put on the stage, so it shows in later screenshots
  // even if a test only wanted its measure.
  std::shared_ptr<plat::Text> text(const std::string& s, double size = 40, double width = 0,
                                   const std::string& font = plat::kSystemFont) {
    plat::TextOptions o;
    o.text = s;
    o.fontSize = size;
    o.width = width;
    o.font = font;
    return display().newText(nullptr, o);
  }
  // The default size is that of the content, so one picture pixel is one content unit. ASSERT_
  // macros cannot be used in a function that returns a value; a failure is recorded with EXPECT_
  // and an empty picture goes back, in which lit counts 0.
  Pixels shot(int w = 640, int h = 960) {
    fs::path f = dir / "shot.png";
    EXPECT_TRUE(backend->screenshot(f, w, h));
    auto px = plat::sdl::readPicture(f);
    EXPECT_TRUE(px);
    return px ? *px : Pixels{};
  }
  // Pixels brighter than the black background inside a box of content pixels.
  static int lit(const Pixels& px, int x0, int y0, int x1, int y1) {
    // The box leaves out x1 and y1 and is cut to the picture, so callers may pass one that reaches
    // past the edges.
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, px.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, px.width); ++x) {
        const uint8_t* c = px.at(x, y);
        // The three colours are summed: a grey of 32 each gives 96 and counts as dark, 33 each
        // gives 99 and counts as lit.
        if (c[0] + c[1] + c[2] > 96) ++n;
      }
    return n;
  }

  fs::path dir;
  std::unique_ptr<Backend> backend;
};

TEST_F(SdlBackend, TextMeasureGrowsWithTheStringAndWrapsUnderItsWidth) {
  double last = 0, height = 0;
  for (const char* s : {"Α", "ΑΒ", "ΑΒΓΔ", "ΑΒΓΔΕΖΗΘ"}) {
    auto t = text(s);
    EXPECT_GT(t->width(), last) << s;
    // The shortest string sets the height that the longer ones must keep.
    if (height == 0) height = t->height();
    EXPECT_GT(t->height(), 0);
    EXPECT_EQ(t->height(), height) << "one line keeps one height: " << s;
    last = t->width();
  }
  EXPECT_GT(text("ΑΒΓ", 60)->width(), text("ΑΒΓ", 30)->width());

  const std::string sentence = "Πατήστε εδώ για την επόμενη πίστα και βρείτε όλες τις λέξεις";
  auto one = text(sentence, 30);
  auto wrapped = text(sentence, 30, 200);
  EXPECT_GT(wrapped->metrics.lines.size(), 2u);
  // A wrapped text reports the width it was given, not that of its longest line.
  EXPECT_EQ(wrapped->width(), 200);
  EXPECT_GT(wrapped->height(), 2 * one->height());
  std::string joined;
  for (auto& line : wrapped->metrics.lines) {
    EXPECT_LE(text(line, 30)->width(), 200) << line;
    // Joining with single spaces must give the sentence back, so a break replaces just one space
    // and lines carry none at their ends.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, sentence) << "wrapping loses no word";
  // A word longer than the width is broken, not left sticking out.
  auto longWord = text("ΑΑΑΑΑΑΑΑΑΑΑΑΑΑΑΑΑΑΑΑ", 30, 100);
  EXPECT_GT(longWord->metrics.lines.size(), 1u);
  for (auto& line : longWord->metrics.lines) EXPECT_LE(text(line, 30)->width(), 100);

  // A missing font falls back to the system font instead of failing.
  auto missing = text("ΑΒΓ", 40, 0, "nosuchfont.ttf");
  EXPECT_EQ(missing->width(), text("ΑΒΓ")->width());
  EXPECT_GT(text("ΑΒΓ", 40, 0, plat::kSystemFontBold)->width(), 0);
}

// Every kind of object, inside a rotated and scaled group, with a missing picture among them.
void buildEveryKind(plat::Display& d) {
  auto g = d.newGroup();
  g->x = 320, g->y = 480, g->rotation = 15, g->xScale = 1.2, g->yScale = 0.9;
  auto r = d.newRect(g.get(), -150, -250, 120, 80);
  r->fill = {0.2, 0.6, 1, 1};
  auto rr = d.newRoundedRect(g.get(), 100, -250, 160, 90, 12);
  rr->fill = {0.5, 0.5, 0.5, 1}, rr->stroke = {0, 0, 0, 1}, rr->strokeWidth = 3, rr->alpha = 0.8;
  auto c = d.newCircle(g.get(), -100, 0, 50);
  c->stroke = {0.8, 0.8, 0.8, 1}, c->strokeWidth = 5;
  auto ring = d.newCircle(g.get(), 100, 0, 40);
  ring->fill = {1, 1, 1, 0.2}, ring->stroke = {1, 1, 1, 1}, ring->strokeWidth = 5;
  auto band = d.newLine(g.get(), 0, 100, 0, 250);
  band->strokeWidth = 15, band->rotation = -60;
  auto guide = d.newLine(g.get(), -200, 100, 200, 300);
  guide->alpha = 0.25;
  d.newImage(g.get(), "checker.png");
  d.newImage(g.get(), "images/nosuchpicture.jpg");
  plat::TextOptions o;
  o.text = "Καλημέρα! Ώρα για λέξεις, με τόνους: ά έ ή ί ό ύ ώ ΐ ΰ";
  o.font = plat::kSystemFontBold;
  o.fontSize = 28;
  o.width = 300;
  o.y = 200;
  o.align = plat::Align::Center;
  auto t = d.newText(g.get(), o);
  t->fill = {1, 1, 0, 1};
  // o is used again, so the second text keeps the string, font, size and width of the first and
  // differs in alignment, place and parent.
  o.align = plat::Align::Right;
  o.y = -120;
  d.newText(nullptr, o);
}

TEST_F(SdlBackend, EveryKindDrawsAndTheSameTreeGivesByteIdenticalScreenshots) {
  buildEveryKind(display());
  auto img = display().newImage(nullptr, "checker.png");
  EXPECT_TRUE(img->loaded);
  EXPECT_GT(img->width(), 0);
  auto missing = display().newImage(nullptr, "images/nosuchpicture.jpg");
  EXPECT_FALSE(missing->loaded);
  EXPECT_EQ(missing->width(), 0);

  // Comparing the files and not just the pixels also requires the PNG writing to be repeatable.
  ASSERT_TRUE(backend->screenshot(dir / "a.png"));
  ASSERT_TRUE(backend->screenshot(dir / "b.png"));
  EXPECT_EQ(bytesOf(dir / "a.png"), bytesOf(dir / "b.png"));
  auto px = plat::sdl::readPicture(dir / "a.png");
  ASSERT_TRUE(px);
  EXPECT_EQ(px->width, 640);
  EXPECT_EQ(px->height, 960);
  EXPECT_GT(lit(*px, 0, 0, 640, 960), 20000) << "the shapes are drawn";

  // A second back end, from nothing, draws the same bytes.
  BackendOptions o;
  o.headless = true;
  o.resourceRoots = {dir / "res", kFixtures};
  auto other = std::make_unique<Backend>(o, plat::Settings{});
  // The tree has to be built in the same order as above, with the two extra pictures last, or the
  // bytes could differ for that reason alone.
  buildEveryKind(other->platform().display);
  other->platform().display.newImage(nullptr, "checker.png");
  other->platform().display.newImage(nullptr, "images/nosuchpicture.jpg");
  ASSERT_TRUE(other->screenshot(dir / "c.png"));
  EXPECT_EQ(bytesOf(dir / "a.png"), bytesOf(dir / "c.png"));
}

// The window's painter: a frame like the last one is not drawn again, and what stayed the same at the bottom
// comes from the composed layer while only what changed on top is drawn.
TEST_F(SdlBackend, APainterRedrawsOnlyAChangedTreeAndDrawsOnlyItsChangedTop) {
  buildEveryKind(display());
  // Added last, so it is drawn on top. Moving it leaves everything beneath unchanged and ready for
  // reuse.
  auto top = display().newRect(nullptr, 100, 100, 20, 20);
  plat::Resources resources({dir / "res", kFixtures});
  plat::sdl::Media media(resources);
  // A software renderer draws into a surface in memory, so this needs no window.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ASSERT_TRUE(r) << SDL_GetError();
  {
    // The block ends the painter's life before the renderer it drew with is destroyed.
    plat::sdl::Painter painter(media);
    EXPECT_TRUE(painter.draw(r, display(), false));
    EXPECT_EQ(painter.composedSteps(), 0u);
    EXPECT_FALSE(painter.draw(r, display(), false)) << "the same frame again";
    // With true the frame is drawn although nothing changed; with false the same tree was left
    // alone just above.
    EXPECT_TRUE(painter.draw(r, display(), true));
    EXPECT_EQ(painter.composedSteps(), painter.steps()) << "all of a frame seen twice is composed";
    top->x = 120;
    EXPECT_TRUE(painter.draw(r, display(), false));
    EXPECT_EQ(painter.composedSteps(), painter.steps() - 1) << "all but the moved box";

    // Every kind of change to what shows is seen, deep in the tree too.
    auto& group = static_cast<plat::Group&>(*display().stage().children().front());
    auto text = std::static_pointer_cast<plat::Text>(display().stage().children()[1]);
    const std::vector<std::function<void()>> changes = {
        [&] { display().setText(*text, "ΑΛΛΟ"); },
        [&] { group.alpha = 0.5; },
        [&] { group.children().front()->fill = {1, 0, 0, 1}; },
        [&] { group.children()[1]->isVisible = false; },
        [&] { group.rotation = 20; },
        [&] { static_cast<plat::Line&>(*group.children()[4]).append(50, 50); },
        [&] { top->removeSelf(); },
    };
    // The changes pile up, each on the tree left by the ones before. The second draw must answer
    // false, which shows that the painter remembered the new state and does not keep redrawing.
    for (size_t i = 0; i < changes.size(); ++i) {
      changes[i]();
      EXPECT_TRUE(painter.draw(r, display(), false)) << "change " << i;
      EXPECT_FALSE(painter.draw(r, display(), false)) << "change " << i;
    }
    painter.clear();
  }
  // The renderer goes first because it draws into the surface.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

TEST_F(SdlBackend, ShapesFillTheirOwnAreaOnly) {
  // x and y give the centre: 100 by 60 around (100, 100) covers x 50 to 150 and y 70 to 130.
  auto r = display().newRect(nullptr, 100, 100, 100, 60);
  r->fill = {1, 0, 0, 1};
  auto c = display().newCircle(nullptr, 400, 400, 50);
  c->fill = {0, 0, 0, 0};
  c->stroke = {0, 1, 0, 1};
  c->strokeWidth = 10;
  auto hidden = display().newRect(nullptr, 320, 800, 100, 100);
  hidden->isVisible = false;
  auto clear = display().newRect(nullptr, 500, 800, 100, 100);
  clear->alpha = 0;
  Pixels px = shot();
  const uint8_t* inRect = px.at(100, 100);
  EXPECT_EQ(inRect[0], 255);
  EXPECT_EQ(inRect[1], 0);
  // The strips start a pixel away from the left, right and top sides, which leaves room for a soft
  // edge.
  EXPECT_EQ(lit(px, 44, 60, 49, 140) + lit(px, 151, 60, 156, 140) + lit(px, 50, 60, 150, 69), 0) << "nothing beyond the rectangle's sides";
  EXPECT_EQ(px.at(400, 400)[1], 0) << "an unfilled circle is hollow";
  // A stroke 10 wide is centred on the radius of 50 and covers 45 to 55 from the centre. This
  // point and (400, 350) lie at 50; (400, 343) lies at 57, outside.
  EXPECT_EQ(px.at(450, 400)[1], 255) << "its stroke lies on the edge";
  EXPECT_EQ(px.at(400, 350)[1], 255);
  EXPECT_EQ(px.at(400, 343)[1], 0);
  EXPECT_EQ(lit(px, 270, 750, 640, 850), 0) << "hidden and alpha 0 draw nothing";
}

TEST_F(SdlBackend, AClippedGroupDrawsOnlyInsideItsBox) {
  // A window 200 high onto a taller column, as a scroll view has, inside a moved group.
  auto outer = display().newGroup();
  outer->x = 20;
  auto view = display().newGroup(outer.get());
  view->x = 300;
  view->y = 400;
  // The box is in the group's own coordinates. With the group at (20 + 300, 400) it covers x 220
  // to 420 and y 300 to 500 of the content.
  view->clip = plat::Bounds{-100, -100, 100, 100};
  auto column = display().newRect(view.get(), 0, 0, 150, 600);
  column->fill = {1, 1, 1, 1};
  Pixels px = shot();
  // The column spans x 245 to 395 and y 100 to 700 before clipping. The counted box is 140 by 180,
  // wholly inside both, and the limit allows ten rows fewer.
  EXPECT_GT(lit(px, 250, 310, 390, 490), 140 * 170) << "inside the box it draws";
  EXPECT_EQ(lit(px, 230, 100, 410, 295) + lit(px, 230, 506, 410, 720), 0) << "above and below it, nothing";
}

TEST_F(SdlBackend, GreekTextWithAccentsRendersAsTheReferencePicture) {
  // Accented and plain letters side by side: the accents add ink above the letters.
  auto plain = text("αεηιουω", 40);
  plain->x = 200, plain->y = 100;
  auto accented = text("άέήίόύώ", 40);
  accented->x = 200, accented->y = 200;
  Pixels px = shot();
  // The casts cut the bounds down to whole pixels; the + 1 takes in a partly covered last one, as
  // lit leaves its end out.
  auto inside = [&](const plat::Text& t) {
    auto b = t.contentBounds();
    return lit(px, int(b.xMin), int(b.yMin), int(b.xMax) + 1, int(b.yMax) + 1);
  };
  EXPECT_GT(inside(*plain), 200);
  EXPECT_GT(inside(*accented), inside(*plain)) << "the accents show";
  // px was taken before the sample line below is added, so everything under y 300 must still be
  // black.
  EXPECT_EQ(lit(px, 0, 300, 640, 960), 0) << "nothing drawn outside the texts";

  // The line as a reference picture: same glyphs, same places.
  auto sample = text("Ζελβόρα: ΐ ΰ ά ώ, Ώρα!", 40);
  sample->x = 320, sample->y = 400;
  Pixels all = shot();
  auto b = sample->contentBounds();
  Pixels crop;
  // The crop has a margin of 4 pixels on each side, hence the 8 here and the - 4 where copying
  // starts. Pixels are appended row by row, four bytes each.
  crop.width = int(b.xMax - b.xMin) + 8;
  crop.height = int(b.yMax - b.yMin) + 8;
  for (int y = 0; y < crop.height; ++y)
    for (int x = 0; x < crop.width; ++x) {
      const uint8_t* c = all.at(int(b.xMin) - 4 + x, int(b.yMin) - 4 + y);
      crop.rgba.insert(crop.rgba.end(), c, c + 4);
    }
  fs::path ref = kFixtures / "greek_text.png";
  // With this variable set, the present drawing becomes the reference before the comparison, so
  // such a run cannot show a change in the text. Set it only to accept a new look.
  if (std::getenv("ZELVORA_WRITE_FIXTURES")) {
    ASSERT_TRUE(plat::sdl::writePng(crop, ref));
  }
  auto want = plat::sdl::readPicture(ref);
  ASSERT_TRUE(want) << "missing reference picture " << ref;
  // Both sizes must match before the loop, which uses one index for the two pictures.
  ASSERT_EQ(want->width, crop.width);
  ASSERT_EQ(want->height, crop.height);
  int differ = 0;
  // Counts colour bytes, not pixels. A byte may be off by up to 48, and one in a thousand by more,
  // so slight differences at glyph edges pass.
  for (size_t i = 0; i < crop.rgba.size(); ++i)
    if (std::abs(int(crop.rgba[i]) - int(want->rgba[i])) > 48) ++differ;
  EXPECT_LE(differ, int(crop.rgba.size() / 1000)) << "the Greek line no longer draws as its reference";
}

TEST_F(SdlBackend, LetterboxCentresTheContentAndReportsTheVisibleArea) {
  // A window of 480 by 720 has the same 2:3 shape as the content, so there are no bars.
  EXPECT_EQ(display().actualContentWidth, 640);
  EXPECT_EQ(display().actualContentHeight, 960);
  // The smaller scale wins: 1080 / 640 = 1.6875 against 1920 / 960 = 2. The width fits exactly,
  // and the height shows about 1137.8 units, the content's 960 plus about 88.9 above and below.
  start(1080, 1920);  // a taller screen: bars above and below
  EXPECT_DOUBLE_EQ(display().actualContentWidth, 640);
  EXPECT_NEAR(display().actualContentHeight, 1920 / 1.6875, 1e-9);
  EXPECT_NEAR(display().screenOriginY, -(1920 / 1.6875 - 960) / 2, 1e-9);
  EXPECT_EQ(display().screenOriginX, 0);
  auto [x, y] = backend->toContent(540, 960);
  EXPECT_NEAR(x, 320, 1e-9);
  EXPECT_NEAR(y, 480, 1e-9);

  // Something placed in the bar still shows there, as on a phone; the rest of the bar is black.
  auto r = display().newRect(nullptr, 320, -40, 200, 40);
  r->fill = {1, 1, 1, 1};
  Pixels px = shot(1080, 1920);
  // The content takes 960 * 1.6875 = 1620 of the 1920 rows, which leaves a bar of 150 at the top.
  // The box spans about x 371 to 709 in it, so the first 300 columns stay black.
  int top = int((1920 - 960 * 1.6875) / 2);
  EXPECT_GT(lit(px, 0, 0, 1080, top), 0);
  EXPECT_EQ(lit(px, 0, 0, 300, top), 0);
}

TEST_F(SdlBackend, VirtualAudioKeepsChannelsOnTheClock) {
  auto& a = p().audio;
  auto blip = a.loadSound("audio/blip.wav");
  ASSERT_TRUE(blip->loaded());
  EXPECT_NEAR(blip->durationMs(), 500, 1);
  EXPECT_FALSE(a.loadSound("audio/nosuch.mp3")->loaded());
  EXPECT_FALSE(a.loadSound("audio/broken.mp3")->loaded());
  EXPECT_EQ(a.play(a.loadSound("audio/nosuch.mp3")), 0);

  // Reserving only keeps channel 1 out of the automatic choice; a play that names it, as the music
  // does below, still gets it.
  a.reserveChannels(1);
  EXPECT_EQ(a.findFreeChannel(), 2) << "the first free channel skips the reserved one";
  EXPECT_EQ(a.play(blip), 2);
  EXPECT_EQ(a.play(blip), 3);
  EXPECT_TRUE(a.isPlaying(2));
  a.setVolume(0.3, 2);
  EXPECT_DOUBLE_EQ(a.volume(2), 0.3);
  EXPECT_DOUBLE_EQ(a.volume(3), 1);

  // No frame has run yet, so both plays began at time 0 and the 500 ms sound ends at 500.
  backend->frame(499);
  EXPECT_TRUE(a.isPlaying(2));
  backend->frame(500);
  EXPECT_FALSE(a.isPlaying(2)) << "a sound frees its channel once its length has passed";
  EXPECT_EQ(a.findFreeChannel(), 2);

  // A loop on the reserved channel holds it until stopped; pause and resume keep its place.
  auto music = a.loadStream("audio/blip.wav");
  // The options are the channel and the number of repeats after the first play, with -1 for
  // endless.
  EXPECT_EQ(a.play(music, {1, -1}), 1);
  backend->frame(60000);
  EXPECT_TRUE(a.isPlaying(1));
  a.pause(1);
  EXPECT_TRUE(a.isPaused(1));
  EXPECT_FALSE(a.isPlaying(1));
  a.resume(1);
  EXPECT_TRUE(a.isPlaying(1));
  a.stop(1);
  EXPECT_FALSE(a.isPlaying(1));

  // A sound played twice in a row holds its channel for both plays; pausing stops its time.
  EXPECT_EQ(a.play(blip, {4, 1}), 4);
  // Two plays from 60000 last 1000 ms, and 900 have passed at the pause. The time up to 70000 does
  // not count, so 100 ms are left and the channel frees at 70100, between the last two frames.
  backend->frame(60900);
  a.pause(4);
  backend->frame(70000);
  a.resume(4);
  EXPECT_TRUE(a.isPlaying(4));
  backend->frame(70099);
  EXPECT_TRUE(a.isPlaying(4));
  backend->frame(70101);
  EXPECT_FALSE(a.isPlaying(4));

  const auto& log = backend->audioLog();
  auto has = [&](const std::string& call, int channel) {
    return std::any_of(log.begin(), log.end(), [&](auto& e) { return e.call == call && e.channel == channel; });
  };
  EXPECT_TRUE(has("play", 2) && has("play", 3) && has("volume", 2) && has("pause", 1) && has("stop", 1));
  auto vol = std::find_if(log.begin(), log.end(), [](auto& e) { return e.call == "volume"; });
  EXPECT_DOUBLE_EQ(vol->volume, 0.3);
  // The first entry is the play of the missing sound, so the loads before it are not logged.
  EXPECT_EQ(log.front().call, "play");
  EXPECT_EQ(log.front().channel, 0) << "a sound that could not play is logged with no channel";
}

// The real mixer path, on SDL's dummy audio device (the tests' environment names it): channels, the
// music on channel 1 and volumes act on what plays.
TEST_F(SdlBackend, MixerAudioPlaysOnTheDevice) {
  plat::Resources res({dir / "res"});
  plat::sdl::MixerAudio a(res, false);
  // Whether a device opens depends on the machine, so its absence skips the test and does not fail
  // it.
  if (a.isVirtual()) GTEST_SKIP() << "no audio device here, not even the dummy one";
  auto blip = a.loadSound("audio/blip.wav");
  ASSERT_TRUE(blip->loaded());
  EXPECT_NEAR(blip->durationMs(), 500, 1);
  EXPECT_FALSE(a.loadSound("audio/broken.mp3")->loaded());
  a.reserveChannels(1);
  // Channel 0 asks for any free one, which is 2 with the first reserved. Real time passes in this
  // test, so the sound loops to be sure it is still playing at the later checks.
  EXPECT_EQ(a.play(blip, {0, -1}), 2);
  EXPECT_TRUE(a.isPlaying(2));
  EXPECT_EQ(a.findFreeChannel(), 3);
  a.setVolume(0.25, 2);
  EXPECT_DOUBLE_EQ(a.volume(2), 0.25);
  auto music = a.loadStream("audio/blip.wav");
  ASSERT_TRUE(music->loaded());
  a.setVolume(0.5, 1);
  EXPECT_EQ(a.play(music, {1, -1}), 1);
  EXPECT_TRUE(a.isPlaying(1));
  a.pause(1);
  EXPECT_TRUE(a.isPaused(1));
  EXPECT_TRUE(a.isPlaying(2)) << "pausing the music leaves the sounds";
  a.resume(1);
  EXPECT_TRUE(a.isPlaying(1));
  // Without a channel, stop ends the music and the sounds alike, and channel 2 is free again.
  a.stop();
  EXPECT_FALSE(a.isPlaying(1));
  EXPECT_FALSE(a.isPlaying(2));
  EXPECT_EQ(a.findFreeChannel(), 2);
}

}  // namespace
