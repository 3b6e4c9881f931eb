// The correlation transforms four doubles wide, for processors with AVX: the same passes as
// CorrelationFft's two-wide ones, two neighbouring butterflies per instruction, each value
// computed by the same operations in the same order, so both give identical results. Built in
// a file of its own with AVX enabled and called only when the processor has it; it takes plain
// pointers so that no inline code of a shared header is compiled for AVX.
#pragma once

namespace correlation_avx {

// True when the processor and the system run AVX instructions.
bool Available();

// Doubles of the wide twiddle tables for a transform of n points (see CorrelationFft.cpp).
int ForwardTableSize(int n);
int InverseTableSize(int n);

// work: n complex values; tw: the forward wide table.
void Forward(double* work, int n, const double* tw);
// The same on the pairs (t[k], x[k]) written to work by the first pass; t is zero from tLen on.
void Forward(const double* t, int tLen, const double* x, double* work, int n, const double* tw);
// Doubles of the wide unpacking table for a transform of n points: per four k from k = 1,
// the cosines of exp(2 pi i k / n) in the lane order (k, k+2, k+1, k+3), then the sines.
int UnpackTableSize(int n);
// The product spectrum's folding (CorrelationFft::Fold) for k from 1 on, four k at a time;
// pairIndex as CorrelationFft keeps it. Returns the first k left for the caller.
int Fold(const double* work, double* scratch, int m, const int* pairIndex, const double* table);

// z: m complex values in bit-reversed order; tw: the inverse wide table; outputs below need
// (complex) are all that must be right after the last pass.
void Inverse(double* z, int m, int need, const double* tw);

}  // namespace correlation_avx
