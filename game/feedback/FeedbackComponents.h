#pragma once

/// Registers the designer types of the at-a-glance feedback: damage numbers, the zombie
/// count, off-screen markers, the result panels' figures and the colour-blind tints.
void RegisterFeedbackComponents();
