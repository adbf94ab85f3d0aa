#pragma once

#include "Fonts.h"
#include "Pixmap.h"

#include <string>
#include <vector>

namespace assetgen {

// Where the files go: paths are relative to the asset folder ("images/heart.png").
class Output {
public:
    explicit Output(std::string root) : _root(std::move(root)) {}
    void png(const std::string& rel, const Pixmap& p);
    void wav(const std::string& rel, const std::vector<double>& samples);

private:
    std::string prepare(const std::string& rel);
    std::string _root;
};

void makeBuilding(Output& out);              // tile set, trap door, background
void makeFixtures(Output& out);              // door, stairs, elevator, lever, hearts
void makeLettering(Output& out, const Fonts& fonts);  // title card, instruction pages
void makeLimbs(Output& out);                 // leg and arm sheets
void makeSounds(Output& out);                // door sound, music clips

}  // namespace assetgen
