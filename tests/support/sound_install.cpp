/*
 * Sets up the sound plug-in in two separate steps: which library file is installed, then whether
 * host.cfg activates it. The builds that install a file put it at the same path, so the rest of
 * the tree looks alike whichever was chosen.
 */
#include "tests/support/sound_install.h"

#include <string>

namespace {

// Relative to Modules, which the tree's install methods put in front, while the path in
// kActivation starts at the tree's root and includes Modules; both must go on naming the same
// file.
constexpr char kInstalledAs[] = "Plugin/OrbiterSound.dll";
constexpr char kActivation[] = "ACTIVATE Modules\\Plugin\\OrbiterSound.dll\n";

bool InstallTestBuild(TestTree& tree, const char* fileName) {
    return tree.InstallModuleFrom(TestModuleDir(), fileName, kInstalledAs);
}

bool InstallFile(TestTree& tree, SoundPluginBuild build) {
    switch (build) {
        case SoundPluginBuild::Absent:
            // Succeeds without touching the tree, so a plug-in file already installed there would
            // stay.
            return true;
        case SoundPluginBuild::NotActivated:
        case SoundPluginBuild::Full:
            // NotActivated and Full install the same file; only the host.cfg written afterwards
            // differs.
            return tree.InstallModule(kInstalledAs, kInstalledAs);
        case SoundPluginBuild::WithoutVersion:
            return InstallTestBuild(tree, "OrbiterSound-without-version.dll");
        case SoundPluginBuild::WithoutFrequency:
            return InstallTestBuild(tree, "OrbiterSound-without-frequency.dll");
        case SoundPluginBuild::WithoutVesselSoundId:
            return InstallTestBuild(tree, "OrbiterSound-without-sound-id.dll");
        case SoundPluginBuild::WithoutLoadWave:
            return InstallTestBuild(tree, "OrbiterSound-without-load-wave.dll");
        case SoundPluginBuild::WithoutPlayWave:
            return InstallTestBuild(tree, "OrbiterSound-without-play-wave.dll");
        case SoundPluginBuild::WithoutPlayExclusive:
            return InstallTestBuild(tree, "OrbiterSound-without-play-exclusive.dll");
        case SoundPluginBuild::WithoutStopWave:
            return InstallTestBuild(tree, "OrbiterSound-without-stop-wave.dll");
        case SoundPluginBuild::WithoutIsPlaying:
            return InstallTestBuild(tree, "OrbiterSound-without-is-playing.dll");
        case SoundPluginBuild::WithoutIsPlayingRadio:
            return InstallTestBuild(tree, "OrbiterSound-without-is-playing-radio.dll");
        case SoundPluginBuild::WithoutSoundOption:
            return InstallTestBuild(tree, "OrbiterSound-without-sound-option.dll");
        case SoundPluginBuild::WithoutReplaceStock:
            return InstallTestBuild(tree, "OrbiterSound-without-replace-stock.dll");
    }
    // Reached only by a value that is none of the enumerators, since each case returns.
    return false;
}

}  // namespace

bool InstallSoundPlugin(TestTree& tree, SoundPluginBuild build) {
    if (!InstallFile(tree, build)) return false;
    const bool activated =
        build != SoundPluginBuild::Absent && build != SoundPluginBuild::NotActivated;
    // Written for either outcome, and WriteFile replaces the old content, so an activation from an
    // earlier call on the same tree does not linger.
    return tree.WriteFile("host.cfg", activated ? kActivation : "; no plug-in activated\n");
}
