/*
 * Holds a character joint's settings in plain fields between the joint that is read and the one
 * that later receives them. RagdollEnabler calls CopyFrom just before it destroys a limb's joint,
 * and CopyTo on a joint newly added to the same limb. Fields, CopyFrom and CopyTo list the same
 * thirteen properties and must stay in step: one left out of a copy would come back at the new
 * joint's own default.
 */
#include "game/character/CharacterJointDisabler.h"

#include "engine/core/Fields.h"
#include "engine/physics/CharacterJoint.h"

namespace game {

void CharacterJointDisabler::Fields(engine::FieldVisitor& v) {
  v("ConnectedBody", ConnectedBody);
  v("Anchor", Anchor);
  v("Axis", Axis);
  v("AutoConfigureConnectedAnchor", AutoConfigureConnectedAnchor);
  v("ConnectedAnchor", ConnectedAnchor);
  v("SwingAxis", SwingAxis);
  v("LowTwistLimit", LowTwistLimit);
  v("HighTwistLimit", HighTwistLimit);
  v("Swing1Limit", Swing1Limit);
  v("Swing2Limit", Swing2Limit);
  v("BreakForce", BreakForce);
  v("BreakTorque", BreakTorque);
  v("EnableCollision", EnableCollision);
}

void CharacterJointDisabler::CopyFrom(const engine::CharacterJoint& joint) {
  ConnectedBody = joint.connectedBody();
  Anchor = joint.anchor();
  Axis = joint.axis();
  AutoConfigureConnectedAnchor = joint.autoConfigureConnectedAnchor();
  ConnectedAnchor = joint.connectedAnchor();
  SwingAxis = joint.swingAxis();
  LowTwistLimit = joint.lowTwistLimit();
  HighTwistLimit = joint.highTwistLimit();
  Swing1Limit = joint.swing1Limit();
  Swing2Limit = joint.swing2Limit();
  BreakForce = joint.breakForce();
  BreakTorque = joint.breakTorque();
  EnableCollision = joint.enableCollision();
}

void CharacterJointDisabler::CopyTo(engine::CharacterJoint& joint) const {
  // The body is held through a Ref, so one destroyed in the meantime arrives here as null.
  joint.SetConnectedBody(ConnectedBody.Get());
  joint.SetAnchor(Anchor);
  joint.SetAxis(Axis);
  joint.SetAutoConfigureConnectedAnchor(AutoConfigureConnectedAnchor);
  joint.SetConnectedAnchor(ConnectedAnchor);
  joint.SetSwingAxis(SwingAxis);
  joint.SetTwistLimits(LowTwistLimit, HighTwistLimit);
  joint.SetSwingLimits(Swing1Limit, Swing2Limit);
  joint.SetBreakForce(BreakForce);
  joint.SetBreakTorque(BreakTorque);
  joint.SetEnableCollision(EnableCollision);
}

}  // namespace game
