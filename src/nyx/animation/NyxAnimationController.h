#pragma once
// A sprite's animations: named frame animations, at most one of them playing, or the
// selector of a sheet of baked rotations; turns the animation's frame into the sprite's.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nyx/animation/NyxAnimation.h"
#include "nyx/animation/NyxPrerotatedAnimation.h"
#include "nyx/interfaces/INyxDestroyable.h"

namespace nyx {
class NyxSprite;
}
namespace nyx::system::layer::frames {
class NyxFrame;
}

namespace nyx::animation {

class NyxAnimationController : public interfaces::INyxDestroyable,
                               public std::enable_shared_from_this<NyxAnimationController> {
public:
    // Called on every frame shown: (current animation's name or none, its curFrame or the
    // index, the index). frameIndex still holds the previous index during the call.
    using Callback = std::function<void(std::optional<std::string_view> name, int32_t frameNumber,
                                        int32_t frameIndex)>;

    // Written by addByPrefix just before it sorts, read by frameSortFunction.
    static inline int32_t prefixLength = 0;
    static inline int32_t postfixLength = 0;

    // What each step's update reads first, in one cache line.
    // Need not be in _animations (a replaced name leaves the old one current).
    std::shared_ptr<NyxAnimation> _curAnim;
    // The owner; the sprite clears it when it goes.
    NyxSprite* _sprite = nullptr;
    std::shared_ptr<NyxPrerotatedAnimation> _prerotated;
    // Write through set_frameIndex.
    int32_t frameIndex = 0;
    Callback callback;
    std::map<std::string, std::shared_ptr<NyxAnimation>> _animations;

    // Make it with std::make_shared: its animations point back to it.
    explicit NyxAnimationController(NyxSprite* sprite);
    ~NyxAnimationController() override = default;

    // Position of that very frame object in the sprite's frame list, -1 when absent.
    virtual int32_t getFrameIndex(const std::shared_ptr<system::layer::frames::NyxFrame>& frame) const;
    virtual int32_t get_frames() const;
    // True shows the last entry of the current animation; false does nothing.
    virtual bool set_finished(bool value);
    // True without a current animation.
    virtual bool get_finished() const;
    virtual bool set_paused(bool value);
    virtual bool get_paused() const;
    virtual std::shared_ptr<NyxAnimation> set_curAnim(const std::shared_ptr<NyxAnimation>& anim);
    // The current animation only while it advances (delay > 0, looped or not finished).
    virtual std::shared_ptr<NyxAnimation> get_curAnim() const;
    // Plays the named animation with the defaults.
    virtual std::string set_name(const std::string& animName);
    virtual std::optional<std::string> get_name() const;
    // Selects an atlas frame by name, dropping the current animation; unknown names do nothing.
    virtual std::string set_frameName(const std::string& value);
    virtual std::optional<std::string> get_frameName() const;
    // Wraps the index into the sprite's frame list (keeping its sign) and shows that frame.
    virtual int32_t set_frameIndex(int32_t index);
    virtual void randomFrame();
    virtual std::shared_ptr<NyxAnimation> getByName(const std::string& name) const;
    virtual void resume();
    virtual void pause();
    // Null stops and drops the current animation; an unknown name does nothing.
    virtual void play(const std::optional<std::string>& animName, bool force = false, int32_t frame = 0);
    // Atlas frames whose names start with prefix, in ascending numeric order.
    virtual void addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate = 30,
                             bool looped = true);
    // Position of the frame named prefix + number + postfix, -1 when none.
    virtual int32_t findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix) const;
    virtual void addByIndicies(const std::string& name, const std::string& prefix,
                               const std::vector<int32_t>& indicies, const std::string& postfix,
                               int32_t frameRate = 30, bool looped = true);
    virtual void addByStringIndicies(const std::string& name, const std::string& prefix,
                                     const std::vector<std::string>& indicies, const std::string& postfix,
                                     int32_t frameRate = 30, bool looped = true);
    virtual void addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                            int32_t frameRate = 30, bool looped = true);
    // Removes from the caller's own list every entry >= the sprite's frame count; the list
    // itself becomes the animation's. An empty list adds nothing.
    virtual void add(const std::string& name, const NyxFrameList& frames, int32_t frameRate = 30,
                     bool looped = true);
    // The same with a list of the animation's own.
    void add(const std::string& name, std::vector<int32_t> frames, int32_t frameRate = 30, bool looped = true);
    void add(const std::string& name, std::initializer_list<int32_t> frames, int32_t frameRate = 30,
             bool looped = true);
    virtual std::shared_ptr<NyxAnimation> get(const std::string& name) const;
    virtual void clearAnimations();
    virtual void clearPrerotated();
    void destroy() override;
    virtual void destroyAnimations();
    // Replaces the animations by a rotation selector; null parent means this controller.
    virtual void createPrerotated(const std::shared_ptr<NyxAnimationController>& parent = nullptr);
    virtual NyxAnimationController& copyFrom(const NyxAnimationController& other);
    virtual void update();

    // Orders frames by the number between prefixLength and the postfix of their names.
    static int32_t frameSortFunction(const std::shared_ptr<system::layer::frames::NyxFrame>& a,
                                     const std::shared_ptr<system::layer::frames::NyxFrame>& b);

private:
    void store(const std::string& name, const NyxFrameList& frames, int32_t frameRate, bool looped);
    bool hasAtlas() const;
};

}  // namespace nyx::animation
