import { configure } from '@testing-library/react';

// The waits of findBy/waitFor end when what they wait for appears; the limit only stops a test
// that hangs. A loaded machine (lazy views compiling, CI beside other work) must never fail one.
configure({ asyncUtilTimeout: 60_000 });
