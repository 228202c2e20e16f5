/*
 * Turns a hit into a floating number on a label from a reusable pool. The static Show forwards to
 * the enabled instance, whose Spawn takes a label, writes the amount and places it at age zero.
 * Update then ages, moves and fades each live label until its time is up. Labels are hidden rather
 * than destroyed, so the pool grows to its limit and is then recycled.
 */
#include "game/feedback/DamageNumbers.h"

#include <algorithm>
#include <string>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"

void DamageNumbers::Show(const glm::vec3& worldPosition, int amount) {
    if (!_active || amount < 1 || !GameSettings::Current().DamageNumbers) return;
    _active->Spawn(worldPosition, amount);
}

int DamageNumbers::LiveCount() const {
    return static_cast<int>(std::count_if(_labels.begin(), _labels.end(), [](const Label& l) { return l.live && l.object; }));
}

void DamageNumbers::OnEnable() { _active = this; }

void DamageNumbers::OnDisable() {
    // Another instance may have been enabled since, and its registration must survive this one's
    // end.
    if (_active == this) _active = nullptr;
    HideAll();
}

void DamageNumbers::Spawn(const glm::vec3& worldPosition, int amount) {
    Label* label = Take();
    if (!label) return;
    label->from = worldPosition + glm::vec3(0.0f, _startHeightWorld, 0.0f);
    label->age = 0.0f;
    label->order = ++_shownCount;
    label->live = true;
    for (const auto& text : label->texts)
        if (text) text->SetText(std::to_string(amount));
    label->object->SetActive(true);
    // Placed now rather than at the next Update, so a reused label does not appear at its old spot
    // with its old fade.
    Place(*label);
}

// The result points into _labels, so it holds only until that vector next changes.
DamageNumbers::Label* DamageNumbers::Take() {
    // Labels whose object is gone leave first, so they neither count against the limit nor get
    // handed out.
    std::erase_if(_labels, [](const Label& l) { return !l.object; });
    for (Label& l : _labels)
        if (!l.live) return &l;
    if (static_cast<int>(_labels.size()) < _maxLive && _labelTemplate) {
        engine::GameObject* copy = engine::Instantiate(*_labelTemplate, &transform());
        if (copy) {
            Label made;
            made.object = copy;
            for (engine::Text* text : copy->GetComponentsInChildren<engine::Text>(true)) {
                made.texts.emplace_back(text);
                // Shares its text's index, so Place fades from the authored alpha and not from an
                // already faded one.
                made.alphas.push_back(text->color().a);
            }
            _labels.push_back(std::move(made));
            return &_labels.back();
        }
    }
    // Every label is showing: the oldest one moves to the newest hit.
    auto oldest = std::min_element(_labels.begin(), _labels.end(), [](const Label& a, const Label& b) { return a.order < b.order; });
    // The list is empty here only if no label could be made; Spawn then shows nothing.
    return oldest == _labels.end() ? nullptr : &*oldest;
}

void DamageNumbers::Place(Label& label) {
    const float t = std::clamp(label.age / _lifeSeconds, 0.0f, 1.0f);
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);  // fast off the body, slowing as it fades
    // Halfway through its life (t = 0.5) rise is 0.75, so a _riseWorld of 1.2 lifts the label by
    // 0.9.
    label.object->transform().SetPosition(label.from + glm::vec3(0.0f, _riseWorld * rise, 0.0f));
    // Full alpha for the first half, then a straight fade: t = 0.75 gives 0.5.
    const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    for (size_t i = 0; i < label.texts.size(); ++i)
        if (engine::Text* text = label.texts[i].Get()) {
            glm::vec4 c = text->color();
            c.a = label.alphas[i] * fade;
            text->SetColor(c);
        }
}

void DamageNumbers::Update() {
    if (!GameSettings::Current().DamageNumbers) {
        HideAll();
        return;
    }
    const float dt = engine::Time::deltaTime();
    for (Label& label : _labels) {
        if (!label.live || !label.object) continue;
        label.age += dt;
        if (label.age >= _lifeSeconds) {
            label.live = false;
            label.object->SetActive(false);
            continue;
        }
        Place(label);
    }
}

void DamageNumbers::HideAll() {
    for (Label& label : _labels) {
        label.live = false;
        if (label.object) label.object->SetActive(false);
    }
}

void DamageNumbers::Describe(engine::SchemaBuilder<DamageNumbers> schema) {
    using engine::LoadContext;
    schema.Field("_labelTemplate", &DamageNumbers::_labelTemplate)
        .Field("_maxLive", &DamageNumbers::_maxLive)
        .Field("_lifeSeconds", &DamageNumbers::_lifeSeconds)
        .Field("_riseWorld", &DamageNumbers::_riseWorld)
        .Field("_startHeightWorld", &DamageNumbers::_startHeightWorld)
        .Check([](const DamageNumbers& d, LoadContext& ctx, const std::string& p) {
            if (!d._labelTemplate) ctx.Error(p + "/_labelTemplate", "is required: the label each number is shown on");
            if (d._maxLive < 1) ctx.Error(p + "/_maxLive", "must be 1 or more");
            // Place divides by the lifetime, so zero is refused too.
            if (d._lifeSeconds <= 0.0f) ctx.Error(p + "/_lifeSeconds", "must be positive");
        });
}
