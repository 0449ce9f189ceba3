// The built resources: every picture at its size through the platform's loader, every sound decodable,
// of the right length and unclipped, the music loops seamless, and the font covering Greek.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/resources.hpp"
#include "platform/sdl/media.hpp"

namespace {

const std::string kBuilt = ZELVORA_BUILT_RESOURCES_DIR;

TEST(BuiltResources, PicturesLoadAtTheirSizes) {
  struct Picture { const char* name; double width, height; };
  const Picture pictures[] = {
      {"images/menubg.jpg", 900, 1400},   {"images/categoriesbg.jpg", 900, 1400}, {"images/levelsbg.jpg", 900, 1400},
      {"images/donebg.jpg", 900, 1400},   {"images/gamebg.jpg", 900, 1400},       {"images/settingsbg.jpg", 900, 1400},
      {"images/kavrena.jpg", 360, 120},   {"docs/menu.png", 640, 960},
  };
  // Both directories are given as roots, so one list can name the built images and docs/menu.png
  // alike.
  const plat::Resources resources({kBuilt, ZELVORA_SOURCE_DIR});
  plat::sdl::Media media(resources);
  for (const auto& p : pictures) {
    // The size comes from the file's header, without a decode; the decoded picture agrees with it.
    const auto size = media.imageSize(p.name);
    // Stops the test here on a missing size, because the next line dereferences it.
    ASSERT_TRUE(size) << p.name;
    EXPECT_EQ(*size, std::make_pair(p.width, p.height)) << p.name;
    const auto decoded = media.picture(p.name);
    ASSERT_TRUE(decoded.surface) << p.name;
    // The table keeps sizes as doubles to match imageSize, while a surface has int sides, so they
    // are cast to give both pairs the same type.
    EXPECT_EQ(std::make_pair(decoded.surface->w, decoded.surface->h), std::make_pair(static_cast<int>(p.width), static_cast<int>(p.height)));
  }
}

// Opens the mixer on SDL's dummy audio driver; sounds are decoded into the device format, 16-bit stereo.
class BuiltSounds : public ::testing::Test {
 protected:
  static constexpr int kRate = 44100;
  // Two channels of two bytes each. This and kRate must match the format given to Mix_OpenAudio,
  // or the lengths worked out from them are wrong.
  static constexpr int kFrameBytes = 4;
  void SetUp() override {
    // Has to come before SDL_Init, which picks the driver. The last argument, 0, keeps a driver
    // that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(BuiltSounds, EverySoundDecodesWithItsLengthAndNeverClips) {
  // The bounds are in seconds.
  struct Sound { const char* name; double shortest, longest; };
  const Sound sounds[] = {
      {"touch1", 0.03, 0.3},  {"touch2", 0.03, 0.3},    {"pop", 0.05, 0.4},        {"wrong", 0.2, 1.0},
      {"win", 0.8, 3.0},      {"correct3", 0.3, 1.5},   {"correct1", 0.2, 1.0},
      {"brittlerille", 60, 120}, {"EnchantedValley", 60, 120},
  };
  for (const auto& s : sounds) {
    const std::string path = kBuilt + "/audio/" + s.name + ".mp3";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    // alen counts bytes: 176400 bytes are 44100 frames, which is 1 second.
    const double seconds = static_cast<double>(chunk->alen) / kFrameBytes / kRate;
    EXPECT_GE(seconds, s.shortest) << s.name;
    EXPECT_LE(seconds, s.longest) << s.name;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    // Runs over the samples of both channels together, two bytes each, hence alen / 2.
    const auto [low, high] = std::minmax_element(samples, samples + chunk->alen / 2);
    // A sample at either end of the 16-bit range counts as clipped, so a peak of 32766 still
    // passes.
    EXPECT_GT(*low, -32768) << s.name << " clips";
    EXPECT_LT(*high, 32767) << s.name << " clips";
    Mix_FreeChunk(chunk);
  }
}

// A loop that jumps at its seam clicks on every pass; one with encoder padding at either end gaps.
TEST_F(BuiltSounds, MusicLoopsWithoutAGapOrAJump) {
  for (const char* name : {"brittlerille", "EnchantedValley"}) {
    const std::string path = kBuilt + "/audio/" + name + ".mp3";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t n = chunk->alen / 2;  // interleaved left, right
    // 441 frames at 44100 a second, times two samples a frame, gives 882 samples.
    constexpr std::size_t kEdge = 2 * 441;  // 10 ms of frames
    // Gives the highest absolute sample from `from` up to but not including `to`. Widening to int
    // lets -32768 become 32768, which 16 bits can't hold.
    auto loudest = [&](std::size_t from, std::size_t to) {
      int most = 0;
      for (std::size_t i = from; i < to; ++i) most = std::max(most, std::abs(static_cast<int>(s[i])));
      return most;
    };
    EXPECT_GT(loudest(0, kEdge), 300) << name << " starts with silence";
    EXPECT_GT(loudest(n - kEdge, n), 300) << name << " ends with silence";
    int biggestStep = 0;
    // Neighbours in one channel lie two samples apart; comparing s[i] with s[i - 1] would measure
    // left against right.
    for (std::size_t i = 2; i < n; ++i) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 2]));
    // The same step across the loop point: the first left sample against the last left one, then
    // the right pair.
    const int seam = std::max(std::abs(s[0] - s[n - 2]), std::abs(s[1] - s[n - 1]));
    // The limit comes from the music itself: if its biggest step is 4000, the seam has to stay
    // below 2000.
    EXPECT_LT(seam, biggestStep / 2) << name << " jumps where it loops";
    Mix_FreeChunk(chunk);
  }
}

TEST(BuiltResources, FontCoversGreekCapitalsAndAccentedSmallLetters) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont((kBuilt + "/ubuntub.ttf").c_str(), 40);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  std::u32string letters;
  // The range spans 25 code points; U+03A2 is unassigned in Unicode, which leaves the 24 capitals.
  for (char32_t c = U'\u0391'; c <= U'\u03A9'; ++c)
    if (c != U'\u03A2') letters += c;
  EXPECT_EQ(letters.size(), 24u);
  letters += U"αβγδεζηθικλμνξοπρσςτυφχψω" U"άέήίόύώϊϋΐΰ";
  for (char32_t c : letters) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << static_cast<unsigned>(c);
  // Draws a real line as well, since having the glyphs doesn't show that UTF-8 text gets through
  // the renderer.
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Νομίσματα: ΣΠΙΤΙ", SDL_Color{255, 255, 255, 255});
  ASSERT_NE(line, nullptr) << TTF_GetError();
  EXPECT_GT(line->w, 100);
  SDL_FreeSurface(line);
  // The font has to be closed before TTF_Quit shuts the library down.
  TTF_CloseFont(font);
  TTF_Quit();

  // A missing file leaves the text empty, so the search below fails for it too.
  std::ifstream licence(kBuilt + "/ubuntub-LICENCE.txt");
  const std::string text{std::istreambuf_iterator<char>(licence), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("UBUNTU FONT LICENCE Version 1.0"), std::string::npos);
}

}  // namespace
