// Nothing is defined for the benchmark scene.
