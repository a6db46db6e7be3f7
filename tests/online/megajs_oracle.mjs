// Drives the independent megajs client against the test stand-in, for the oracle tests.
//   node megajs_oracle.mjs account GATEWAY EMAIL PASSWORD FOLDER UPLOAD_PATH OWN_FILE OUT_PATH
//     logs in, lists, downloads OWN_FILE (verifying its MAC) to OUT_PATH, uploads UPLOAD_PATH into
//     FOLDER, links the new file, makes a folder "From megajs" with the upload's copy and links it.
//   node megajs_oracle.mjs link GATEWAY LINK OUT_PATH [CHILD]
//     opens a file or folder link without login and downloads the file (or the folder's CHILD).
// Prints one JSON object on success. megajs encrypts an upload buffer in place, so each upload gets a copy.
import { readFileSync, writeFileSync } from 'node:fs'
import { basename } from 'node:path'

const { Storage, File, API } = await import(process.env.MEGAJS_MODULE)
const [command, gateway, ...args] = process.argv.slice(2)
if (command === 'account') args[1] = process.env.MEGAJS_PASSWORD
const api = new API(false, { gateway, userAgent: null })
API.globalApi = api

function findByName (nodes, name) {
  const node = nodes.find(n => n.name === name)
  if (!node) throw new Error(`no node named ${name}`)
  return node
}

async function account ([email, password, folderName, uploadPath, ownFile, outPath]) {
  const storage = await new Storage({ email, password, gateway, keepalive: false, userAgent: null }).ready
  const names = Object.values(storage.files).map(f => f.name).filter(Boolean)
  writeFileSync(outPath, await findByName(Object.values(storage.files), ownFile).downloadBuffer())
  const folder = findByName(Object.values(storage.files), folderName)
  const data = readFileSync(uploadPath)
  const uploaded = await folder.upload({ name: basename(uploadPath), size: data.length }, Buffer.from(data)).complete
  const fileLink = await uploaded.link()
  const shared = await storage.mkdir('From megajs')
  await shared.upload({ name: basename(uploadPath), size: data.length }, Buffer.from(data)).complete
  const folderLink = await shared.link()
  await storage.close()
  return { names, fileLink, folderLink }
}

async function link ([url, outPath, child]) {
  const file = File.fromURL(url, { api })
  await file.loadAttributes()
  const target = child ? findByName(file.children, child) : file
  target.api = api
  writeFileSync(outPath, await target.downloadBuffer())
  return { name: target.name }
}

try {
  const result = command === 'account' ? await account(args) : await link(args)
  console.log(JSON.stringify(result))
} catch (error) {
  console.error(`megajs failed: ${error && error.stack ? error.stack : error}`)
  process.exit(1)
}
