// Minifies the page's scripts for the build: node minify.js IN OUT. Local names are shortened and
// dead code dropped; names other scripts use (cyPage, Module, the game's glue) stay as written.
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const [input, output] = process.argv.slice(2);
minify(fs.readFileSync(input, 'utf8'), { ecma: 2020, compress: true, mangle: true })
  .then((r) => fs.writeFileSync(output, r.code + '\n'))
  .catch((e) => {
    console.error(`${input}: ${e.message}`);
    process.exit(1);
  });
