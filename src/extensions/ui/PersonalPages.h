#pragma once
// Registers the parameters, mobility, alarm and answer-groups pages of the
// extension sheet for their page commands.
void RegisterPersonalPages();
