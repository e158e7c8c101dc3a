// Written in its own step.
